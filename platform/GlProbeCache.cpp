/*
 * Keeps the answer of a GL probe in a small checked file, tied to a text fingerprint of the
 * machine's GL setup. A lookup reads the file first and takes its renderer line only when header,
 * fingerprint hash and checksum all match; otherwise the probe runs and an answer it gives is
 * written through a temporary file. Reader and writer both build the text with body(), so the
 * format has one definition. Trouble with the cache file is not reported: a failed read leads to
 * the probe, a failed write is dropped.
 */
#include "platform/GlProbeCache.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h> // stat(), mkdir()
#include <unistd.h>   // close()
#if defined(__linux__)
#include <dlfcn.h>       // dladdr(): where SDL, and so the system's GL, lives
#include <sys/utsname.h> // uname(): the kernel, whose drivers the GPU's are
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// readCached compares this line whole, so changing it makes copies written before count as
// unknown.
constexpr const char* kMagic = "tam-adventure gl-probe 1";
constexpr std::size_t kMaxFileBytes = 4096;
// A renderer of this length makes a file of 343 bytes (lines of 25, 29, 266 and 23), well under
// kMaxFileBytes.
constexpr std::size_t kMaxRendererBytes = 256;

// What steers which GL a process gets, besides the libraries themselves.
constexpr const char* kGlVariables[] = {
    "DISPLAY",
    "WAYLAND_DISPLAY",
    "SDL_VIDEODRIVER",
    "LD_LIBRARY_PATH",
    "LIBGL_ALWAYS_SOFTWARE",
    "LIBGL_DRIVERS_PATH",
    "GALLIUM_DRIVER",
    "MESA_LOADER_DRIVER_OVERRIDE",
    "__GLX_VENDOR_LIBRARY_NAME",
    "__EGL_VENDOR_LIBRARY_FILENAMES",
    "DRI_PRIME",
};
// The GL libraries and Mesa's driver folder; a driver update replaces them.
constexpr const char* kGlFiles[] = {
    "libGL.so.1",       "libGLX.so.0", "libGLX_mesa.so.0", "libGLX_nvidia.so.0", "libEGL.so.1",
    "libEGL_mesa.so.0", "dri",
};

// 64-bit FNV-1a; the product wraps at 64 bits. Bytes are taken unsigned, as a negative char would
// spread its sign over the upper bits.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

std::string hex(std::uint64_t value) {
    // 16 digits and the ending zero; the padding keeps leading zeros, so the length is the same
    // for every value.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)value);
    return text;
}

// "size mtime inode" of a file, "-" when there is none.
std::string stamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "-";
    std::ostringstream out;
    // The nanoseconds and the inode can tell apart files of equal size replaced within one second.
    // stat() follows links, so the values are those of the library a link ends at.
    out << info.st_size << ' ' << info.st_mtim.tv_sec << '.' << info.st_mtim.tv_nsec << ' '
        << info.st_ino;
    return out.str();
}

std::string firstBytes(const std::string& path, std::size_t most) {
    std::ifstream in(path, std::ios::binary);
    std::string text(most, '\0');
    in.read(text.data(), std::streamsize(most));
    // A file shorter than `most` makes read() fail, yet gcount() holds what arrived; for a missing
    // file that is 0, giving an empty string.
    text.resize(std::size_t(in.gcount()));
    return text;
}

// The display server's socket: a server started anew makes a new one.
std::string displaySocket() {
    std::string socket;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        socket = wayland[0] == '/' ? wayland : std::string(runtime ? runtime : "") + "/" + wayland;
    } else if (const char* x = std::getenv("DISPLAY"); x && x[0] == ':') {
        // ":1.0" loses its colon and its screen number and gives /tmp/.X11-unix/X1. A DISPLAY that
        // starts with a host name has no such socket and ends as "-".
        socket = "/tmp/.X11-unix/X" + std::string(x + 1).substr(0, std::string(x + 1).find('.'));
    }
    return socket.empty() ? "-" : socket + " " + stamp(socket);
}

// One "card=driver " entry per GPU, the driver being the last part of the link's target. Without
// the folder the loop has nothing to walk and the result is empty.
std::string kernelDrivers() {
    std::string drivers;
    std::error_code ec;
    for (const fs::directory_entry& card : fs::directory_iterator("/sys/class/drm", ec)) {
        const std::string name = card.path().filename().string();
        if (name.rfind("card", 0) != 0 || name.find('-') != std::string::npos)
            continue; // card0-HDMI-A-1 and the like are its outputs
        drivers += name + "=" +
                   fs::read_symlink(card.path() / "device/driver", ec).filename().string() + " ";
    }
    return drivers;
}

std::vector<std::string> libraryFolders() {
    std::vector<std::string> folders;
#if defined(__linux__)
    Dl_info info{};
    // The address of SDL_Init tells which loaded object holds it, and so its folder. If that is
    // also one of the two below, its stamps just appear twice.
    if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) && info.dli_fname)
        folders.push_back(fs::path(info.dli_fname).parent_path().string());
#endif
    for (const char* folder : {"/usr/lib64", "/usr/lib"})
        folders.emplace_back(folder);
    return folders;
}

} // namespace

std::string glFingerprint() {
    std::ostringstream out;
    for (const char* name : kGlVariables) {
        const char* value = std::getenv(name);
        // An unset variable and an empty one give the same line.
        out << name << '=' << (value ? value : "") << '\n';
    }
    out << "display " << displaySocket() << '\n';
#if defined(__linux__)
    struct utsname kernel {};
    if (uname(&kernel) == 0)
        out << "kernel " << kernel.release << ' ' << kernel.version << ' ' << kernel.machine
            << '\n';
#endif
    out << "drm " << kernelDrivers() << '\n';
    out << "nvidia " << firstBytes("/proc/driver/nvidia/version", 256) << '\n';
    for (const std::string& folder : libraryFolders())
        for (const char* file : kGlFiles)
            out << folder << '/' << file << ' ' << stamp(folder + "/" + file) << '\n';
    return out.str();
}

std::string glProbeCachePath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative path is passed over, since it would depend on the folder the game is started
    // from.
    if (cache && cache[0] == '/')
        return std::string(cache) + "/tam-adventure/gl-probe";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/tam-adventure/gl-probe";
    return "";
}

namespace {

// The three lines the checksum covers. The fingerprint goes in as its hash, which keeps that line
// short however long the text is.
std::string body(const std::string& fingerprint, const std::string& renderer) {
    return std::string(kMagic) + "\nfingerprint " + hex(fnv1a(fingerprint)) + "\nrenderer " +
           renderer + "\n";
}

std::optional<std::string> readCached(const std::string& path, const std::string& fingerprint) {
    std::error_code ec;
    // The file type is tested before anything is opened, as opening a pipe could block.
    // file_size() returns its largest value on error, so that ends here too.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxFileBytes || ec)
        return std::nullopt;
    std::istringstream in(firstBytes(path, kMaxFileBytes));
    std::string magic, key, renderer, check, extra;
    // Exactly four lines: the fifth getline has to fail.
    if (!std::getline(in, magic) || !std::getline(in, key) || !std::getline(in, renderer) ||
        !std::getline(in, check) || std::getline(in, extra))
        return std::nullopt;
    if (renderer.rfind("renderer ", 0) != 0)
        return std::nullopt;
    // Drops "renderer " (9 characters). What remains may be empty, which is a valid answer: no GL.
    renderer.erase(0, 9);
    // Rebuilding the text from the present fingerprint checks the first two lines in one
    // comparison; a changed machine shows up in the second.
    const std::string expected = body(fingerprint, renderer);
    if (magic + "\n" + key + "\n" + "renderer " + renderer + "\n" != expected ||
        check != "check " + hex(fnv1a(expected)))
        return std::nullopt;
    return renderer;
}

// Creates one folder level, where its parent exists.
bool folderReady(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return true;
    return fs::is_directory(folder.parent_path(), ec) && ::mkdir(folder.c_str(), 0700) == 0;
}

void writeCached(const std::string& path, const std::string& fingerprint, std::string renderer) {
    // Kept to one printable line: a GL string is plain text, and nothing else gets in.
    for (char& c : renderer)
        if (c < 0x20 || c > 0x7e)
            c = '?';
    if (renderer.size() > kMaxRendererBytes)
        renderer.resize(kMaxRendererBytes);
    const fs::path file(path);
    // Outer folder first, because folderReady makes one level only: for
    // ~/.cache/tam-adventure/gl-probe that is .cache, then tam-adventure.
    if (!folderReady(file.parent_path().parent_path()) || !folderReady(file.parent_path()))
        return;
    const std::string text = body(fingerprint, renderer);
    // In the same folder as the target, so the rename stays on one file system. mkstemp puts the
    // real name into this string, which the rename and the removal below rely on.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return;
    const std::string whole = text + "check " + hex(fnv1a(text)) + "\n";
    const bool written = ::write(fd, whole.data(), whole.size()) == ssize_t(whole.size());
    // close() comes first so that the descriptor is released even after a short write; the rename
    // happens only when both went well.
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0)
        std::remove(temporary.c_str());
}

} // namespace

std::optional<std::string> cachedGlProbe(const std::string& path, const std::string& fingerprint,
                                         const GlProbe& probe) {
    // The optional is tested, not its string, so a cached "" also spares the probe.
    if (!path.empty())
        if (std::optional<std::string> known = readCached(path, fingerprint))
            return known;
    std::optional<std::string> answer = probe();
    // nullopt is not stored, so the next start asks again.
    if (answer && !path.empty())
        writeCached(path, fingerprint, *answer);
    return answer;
}

std::optional<std::string> cachedGlProbe(const GlProbe& probe) {
    return cachedGlProbe(glProbeCachePath(), glFingerprint(), probe);
}

} // namespace platform
