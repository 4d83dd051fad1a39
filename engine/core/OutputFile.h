// OutputFile: writes that fail loudly and never leave half a file behind. Every write and close
// is checked, so a full disk or a closed pipe is an error with its reason instead of a file that
// silently came out short.
//
// A regular file (or a name not yet taken) is written under a temporary name in the same folder
// and renamed over its target when whole, so that a failed write leaves the target as it was
// and no 0-byte or half file beside it. A device or a pipe (/dev/null, /dev/full, a FIFO) is
// written in place: there is nothing to replace, and renaming over it would be wrong. A link is
// followed, so the file it names is replaced and the link stays.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace eng {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A file not yet placed is removed; a placed one is closed.
    ~OutputFile();

    // Starts the file that will become `path`. False with the reason in `why`.
    bool open(const std::string& path, std::string& why);
    // Appends all of `bytes`, or on failure cuts the file back to what it held before the call:
    // what was written stays whole up to the last append that worked.
    bool append(std::string_view bytes, std::string& why);
    // Puts the file in place under its name; it stays open and later appends go to it.
    bool place(std::string& why);
    // Closes the file. One not placed is placed first when `keep`, else removed. False with the
    // reason when the close or the rename fails (the temporary file is then removed).
    bool close(bool keep, std::string& why);

    bool isOpen() const { return fd_ >= 0; }
    bool isPlaced() const { return placed_; }
    std::uint64_t size() const { return size_; }

private:
    void removeTemporary();

    int fd_ = -1;
    std::string target_;    // the name it ends up under (a link's target resolved)
    std::string temporary_; // empty when written in place
    bool placed_ = false;
    std::uint64_t size_ = 0; // bytes of whole appends
};

// The whole of `bytes` into `path` as one OutputFile: `path` is either the new content or as it
// was. False with the reason in `why` ("No space left on device").
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& why);

// Writes `bytes` to an open stream and flushes it; false with the reason in `why`.
bool writeAndFlush(std::FILE* file, std::string_view bytes, std::string& why);

} // namespace eng
