// LineReader: a text file read line by line within bounds, so that memory follows what the
// caller keeps and never the size of the file: a regular file or a pipe only (a device such as
// /dev/zero never ends), and no line longer than `maxLineBytes`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

class LineReader {
public:
    explicit LineReader(std::size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader();

    // False with the reason in `why`: the system's ("No such file or directory"), "it is a
    // folder" or "it is not a file or a pipe".
    bool open(const std::string& path, std::string& why);

    enum class Result { Line, End, TooLong, Failed };
    // The next line without its line feed. TooLong: the line passes the bound (nothing more is
    // read); Failed: a read failed, with the reason in `why`.
    Result next(std::string& line, std::string& why);
    // Bytes taken from the file so far, line feeds included.
    std::uint64_t bytesRead() const { return taken_; }

private:
    bool fill(std::string& why);

    std::size_t maxLineBytes_;
    int fd_ = -1;
    std::string buffer_;
    std::size_t at_ = 0; // the first byte of buffer_ not yet handed out
    bool ended_ = false;
    std::uint64_t taken_ = 0;
};

} // namespace eng
