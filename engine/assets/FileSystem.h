// FileSystem: the asset folder. Every asset name is a relative path that must stay inside the
// folder: absolute paths, "..", empty names, backslashes and names with NUL bytes are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileSystem {
public:
    static FileSystem& getInstance();

    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const { return root_; }

    // The file's full path, or nullopt when the name is refused or no such file exists.
    std::optional<std::string> fullPathFor(const std::string& name) const;
    // The whole file, or nullopt (refused, missing, unreadable, or over `maxBytes`).
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& name,
                                                      std::size_t maxBytes = 64u << 20) const;
    static bool isSafeName(const std::string& name);
    // Why a name cannot be read, for the one stderr line: "empty name", "name outside the
    // asset folder", "not found", "not a file", the system's reason when the file is there but
    // cannot be opened ("Permission denied"), or "unreadable or too large". Valid until the
    // next call.
    const char* whyNotRead(const std::string& name) const;
    // `name` resolved against the folder of `base` ("sheets/a.plist" + "a.png" ->
    // "sheets/a.png"), or nullopt when the result would leave the asset folder.
    static std::optional<std::string> siblingName(const std::string& base, const std::string& name);

private:
    std::string root_ = "assets";
};

} // namespace eng
