/*
 * Hands out lines from a buffer that is refilled in chunks. next() looks for a line feed in the
 * unread bytes and calls fill() when it finds none. fill() first drops what was handed out, so
 * positions in the buffer shift. Until open() succeeds, next() reports End.
 */
#include "engine/core/LineReader.h"

#include <fcntl.h>    // open()
#include <sys/stat.h> // fstat(): what was opened
#include <unistd.h>   // read(), close()

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

} // namespace

LineReader::~LineReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool LineReader::open(const std::string& path, std::string& why) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    const bool known = fstat(fd_, &st) == 0;
    if (known && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)))
        return true;
    // The reason is taken before close(), which may change errno.
    why = !known                ? std::strerror(errno)
          : S_ISDIR(st.st_mode) ? "it is a folder"
                                : "it is not a file or a pipe";
    ::close(fd_);
    fd_ = -1;
    return false;
}

bool LineReader::fill(std::string& why) {
    buffer_.erase(0, at_);
    at_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kChunk);
    ssize_t n;
    do
        n = ::read(fd_, buffer_.data() + had, kChunk);
    while (n < 0 && errno == EINTR);
    buffer_.resize(had + std::size_t(n < 0 ? 0 : n));
    if (n < 0) {
        why = std::strerror(errno);
        return false;
    }
    ended_ = n == 0;
    return true;
}

LineReader::Result LineReader::next(std::string& line, std::string& why) {
    if (fd_ < 0)
        return Result::End;
    std::size_t searched = at_;
    for (;;) {
        const std::size_t feed = buffer_.find('\n', searched);
        const std::size_t end = feed == std::string::npos ? buffer_.size() : feed;
        // Also tested on a line still without its feed, so the buffer stops growing once the bound
        // is passed.
        if (end - at_ > maxLineBytes_)
            return Result::TooLong;
        // Bytes left at the end of the file without a feed still make a line.
        if (feed != std::string::npos || (ended_ && at_ < buffer_.size())) {
            line.assign(buffer_, at_, end - at_);
            const std::size_t next = feed == std::string::npos ? end : feed + 1;
            taken_ += next - at_;
            at_ = next;
            return Result::Line;
        }
        if (ended_)
            return Result::End;
        // Searched bytes are not scanned again: with at_ 100 and 150 bytes buffered, the search
        // resumes at 50 after fill().
        searched = buffer_.size();
        const std::size_t base = at_;
        if (!fill(why))
            return Result::Failed;
        searched -= base; // fill() moved the unread bytes to the front
    }
}

} // namespace eng
