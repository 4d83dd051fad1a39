// An X server of the test's own (Xvfb on a free display number) and xdotool to act on it, for
// the tests that open the real program's window.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace proctest {

bool onPath(const std::string& tool);
// Polls `ready` every 50 ms for at most `seconds`.
bool waitUntil(double seconds, const std::function<bool()>& ready);

class XServer {
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    // Empty when Xvfb or xdotool is missing (the test should skip).
    static std::string missingTools();
    // Starts Xvfb with a 1280x1024 screen (black behind the windows, or white); false when it
    // did not come up.
    bool start(bool whiteRoot = false);
    const std::string& display() const { return display_; }
    // The environment for the real program's window on this display: leaks are checked (in a
    // sanitizer build), with the system libraries' own named in tests/data/lsan.supp.
    std::vector<std::string> windowEnvironment() const;
    // Runs xdotool with `args` on this display; its output goes to `dir`/stdout.txt.
    int xdotool(const std::vector<std::string>& args, const std::string& dir);
    // Waits for a visible window named exactly `name` and returns its id ("" if none came).
    std::string waitForWindow(const std::string& name, const std::string& dir, double seconds);

private:
    std::string display_;
    pid_t xvfb_ = -1;
};

} // namespace proctest
