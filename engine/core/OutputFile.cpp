/*
 * Writes bytes through stdio and turns a failure at any stage into false plus a reason. Errno is
 * zeroed before each stage, so a stale value cannot pass for the cause.
 */
#include "engine/core/OutputFile.h"

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

bool failed(std::string& why) {
    why = errno ? std::strerror(errno) : "write failed";
    return false;
}

} // namespace

bool writeAndFlush(std::FILE* file, std::string_view bytes, std::string& why) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0 || std::ferror(file))
        return failed(why);
    return true;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& why) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return failed(why);
    const bool written = writeAndFlush(file, bytes, why);
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    // After a failed write the file is still closed, but `why` keeps the write's reason.
    if (written && !closed)
        return failed(why);
    return written && closed;
}

} // namespace eng
