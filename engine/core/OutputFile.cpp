#include "engine/core/OutputFile.h"

#include <fcntl.h>    // open() and its flags
#include <sys/stat.h> // lstat() and fstat(): what the target is now
#include <unistd.h>   // write(), ftruncate(), rename(), unlink()

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

bool failed(std::string& why, int error) {
    why = error ? std::strerror(error) : "write failed";
    return false;
}

// The file a name stands for: a link's target, so that renaming replaces that file and keeps
// the link. Empty when the link leads nowhere (it is then written through, as open() does).
std::string resolvedTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : std::string();
}

std::string temporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Hidden, and unique to this process and call, so that two runs never share one.
    return folder + "." + name + ".tmp-" + std::to_string(getpid()) + "-" +
           std::to_string(counter++);
}

} // namespace

OutputFile::~OutputFile() {
    std::string why;
    close(placed_, why);
}

bool OutputFile::open(const std::string& path, std::string& why) {
    std::string ignored;
    close(false, ignored);
    placed_ = false;
    size_ = 0;
    target_ = resolvedTarget(path);
    struct stat st {};
    const bool exists = !target_.empty() && stat(target_.c_str(), &st) == 0;
    if (target_.empty() || (exists && !S_ISREG(st.st_mode))) {
        // A device, a pipe, a folder (which fails here with its reason) or a dangling link.
        target_ = path;
        temporary_.clear();
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        placed_ = true;
    } else {
        temporary_ = temporaryNameFor(target_);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // The replacement keeps the permissions of the file it replaces.
        if (fd_ >= 0 && exists)
            fchmod(fd_, st.st_mode & 07777);
        // A file one may write in a folder one may not add to: written in place, as before.
        if (fd_ < 0 && exists && (errno == EACCES || errno == EPERM)) {
            temporary_.clear();
            fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            placed_ = true;
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        placed_ = false;
        return failed(why, errno);
    }
    return true;
}

bool OutputFile::append(std::string_view bytes, std::string& why) {
    if (fd_ < 0)
        return failed(why, EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // Back to the last whole append; a device or pipe cannot be cut and need not be.
            if (ftruncate(fd_, off_t(size_)) == 0)
                lseek(fd_, off_t(size_), SEEK_SET);
            return failed(why, error);
        }
        done += std::size_t(n);
    }
    size_ += bytes.size();
    return true;
}

bool OutputFile::place(std::string& why) {
    if (placed_)
        return true;
    if (temporary_.empty())
        return failed(why, EBADF);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        removeTemporary();
        return failed(why, error);
    }
    temporary_.clear();
    placed_ = true;
    return true;
}

bool OutputFile::close(bool keep, std::string& why) {
    if (fd_ < 0)
        return true;
    // Closed before it is renamed: some file systems report a failed write only here.
    const int closed = ::close(fd_);
    const int error = errno;
    fd_ = -1;
    if (closed != 0 && error != EINTR) {
        removeTemporary();
        return failed(why, error);
    }
    if (!keep) {
        removeTemporary();
        return true;
    }
    return place(why);
}

void OutputFile::removeTemporary() {
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& why) {
    OutputFile file;
    if (!file.open(path, why))
        return false;
    if (!file.append(bytes, why)) {
        std::string ignored;
        file.close(false, ignored);
        return false;
    }
    return file.close(true, why);
}

bool writeAndFlush(std::FILE* file, std::string_view bytes, std::string& why) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0 || std::ferror(file))
        return failed(why, errno);
    return true;
}

} // namespace eng
