#include "XServer.h"

#include "Process.h"

#include <filesystem>
#include <thread>
#include <unistd.h>

namespace proctest {

bool onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        if (access((dirs.substr(start, end - start) + "/" + tool).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool waitUntil(double seconds, const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

XServer::~XServer() {
    stop(xvfb_);
}

std::string XServer::missingTools() {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!onPath(tool))
            return tool;
    return "";
}

bool XServer::start(bool whiteRoot) {
    // A display number of our own, so parallel runs do not meet.
    for (int n = 90 + getpid() % 400; n < 1000 && display_.empty(); ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            display_ = ':' + std::to_string(n);
    if (display_.empty())
        return false;
    std::vector<std::string> args = {"Xvfb",         display_,    "-screen", "0",
                                     "1280x1024x24", "-nolisten", "tcp"};
    if (whiteRoot)
        args.push_back("-wr");
    xvfb_ = spawn(args).pid;
    if (xvfb_ <= 0)
        return false;
    const std::string socket = "/tmp/.X11-unix/X" + display_.substr(1);
    return waitUntil(10, [&] { return std::filesystem::exists(socket); });
}

#if defined(__SANITIZE_ADDRESS__)
namespace {

// Mesa's software GL driver, the one Xvfb's GL runs on; empty when there is none.
std::string softwareGlDriver() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* dir : {"/usr/lib64/dri", "/usr/lib/dri"})
        if (fs::exists(fs::path(dir) / "swrast_dri.so", ec))
            return (fs::path(dir) / "swrast_dri.so").string();
    for (const fs::directory_entry& arch : fs::directory_iterator("/usr/lib", ec))
        if (fs::exists(arch.path() / "dri" / "swrast_dri.so", ec))
            return (arch.path() / "dri" / "swrast_dri.so").string();
    return "";
}

} // namespace
#endif

std::vector<std::string> XServer::windowEnvironment() const {
    std::vector<std::string> env = {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11",
                                    "ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0",
                                    "LSAN_OPTIONS=print_suppressions=0:suppressions=" TAM_SOURCE_DIR
                                    "/tests/data/lsan.supp"};
#if defined(__SANITIZE_ADDRESS__)
    // Mesa unloads its GL driver when SDL closes the display, before LeakSanitizer looks at
    // exit: what the driver holds then looks lost, in a library no longer there to be named
    // in a suppression. Loaded first, it stays until the end and its memory stays reachable
    // (verify_asan_link_order=0 lets it come before the sanitizer's runtime).
    if (const std::string driver = softwareGlDriver(); !driver.empty())
        env.push_back("LD_PRELOAD=" + driver);
#endif
    return env;
}

int XServer::xdotool(const std::vector<std::string>& args, const std::string& dir) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = spawn(argv, {"DISPLAY=" + display_}, dir).pid;
    return waitFor(pid, 10).value_or(-1);
}

std::string XServer::waitForWindow(const std::string& name, const std::string& dir,
                                   double seconds) {
    std::string window;
    waitUntil(seconds, [&] {
        if (xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + name + "$"}, dir) != 0)
            return false;
        window = readFile(dir + "/stdout.txt");
        return !window.empty();
    });
    return window.substr(0, window.find('\n'));
}

} // namespace proctest
