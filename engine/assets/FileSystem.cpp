// FileSystem: resolves asset names inside the asset folder and reads whole files.
//
// Names are checked before any path is built, so a name can never reach outside the folder,
// whatever the caller passes: a sheet's texture name comes from a data file.
#include "engine/assets/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

namespace eng {

FileSystem& FileSystem::getInstance() {
    static FileSystem instance;
    return instance;
}

void FileSystem::setAssetRoot(const std::string& folder) {
    root_ = folder;
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
}

bool FileSystem::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    std::string_view rest(name);
    while (true) {
        std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        rest.remove_prefix(slash + 1);
    }
}

std::optional<std::string> FileSystem::siblingName(const std::string& base,
                                                   const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos ||
        name.find('\\') != std::string::npos)
        return std::nullopt;
    std::size_t slash = base.rfind('/');
    std::string joined = slash == std::string::npos ? name : base.substr(0, slash + 1) + name;
    // "sheets/../x.png" stays inside the folder; only a name that climbs out is refused.
    std::string normal = std::filesystem::path(joined).lexically_normal().generic_string();
    if (!isSafeName(normal))
        return std::nullopt;
    return normal;
}

const char* FileSystem::whyNotRead(const std::string& name) const {
    if (name.empty())
        return "empty name";
    if (!isSafeName(name))
        return "name outside the asset folder";
    const std::string path = root_ + "/" + name;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return "not found";
    if (!std::filesystem::is_regular_file(status))
        return "not a file";
    // There but not readable: the system says why ("Permission denied").
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
        std::fclose(file);
    else
        return std::strerror(errno);
    return "unreadable or too large";
}

std::optional<std::string> FileSystem::fullPathFor(const std::string& name) const {
    if (!isSafeName(name))
        return std::nullopt;
    std::string path = root_ + "/" + name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return path;
}

std::optional<std::vector<std::uint8_t>> FileSystem::readFile(const std::string& name,
                                                              std::size_t maxBytes) const {
    std::optional<std::string> path = fullPathFor(name);
    if (!path)
        return std::nullopt;
    // C's files, not streams: streams bring the whole of the C++ locales into the web build.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path->c_str(), "rb"),
                                                       &std::fclose);
    if (!in || std::fseek(in.get(), 0, SEEK_END) != 0)
        return std::nullopt;
    const long length = std::ftell(in.get());
    if (length < 0 || (std::uint64_t)length > maxBytes || std::fseek(in.get(), 0, SEEK_SET) != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes((std::size_t)length);
    if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size())
        return std::nullopt;
    return bytes;
}

} // namespace eng
