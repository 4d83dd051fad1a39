// The desktop host in a real X window (Xvfb): click the quit button where a person would.
#include "Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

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

// Polls `ready` every 50 ms for at most `seconds`.
template <class F> bool waitUntil(double seconds, F ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        dir = proctest::freshDir("window");
        // A display number of our own, so parallel runs do not meet.
        for (int n = 90 + getpid() % 400; n < 1000 && display.empty(); ++n)
            if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                display = ":" + std::to_string(n);
        ASSERT_FALSE(display.empty());
        xvfb =
            proctest::spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"})
                .pid;
        ASSERT_GT(xvfb, 0);
        const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
        ASSERT_TRUE(waitUntil(10, [&] { return std::filesystem::exists(socket); }))
            << "Xvfb did not start";
    }
    void TearDown() override {
        proctest::stop(game);
        proctest::stop(xvfb);
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }
    int xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_t pid = proctest::spawn(argv, {"DISPLAY=" + display}, dir).pid;
        return proctest::waitFor(pid, 10).value_or(-1);
    }

    std::string dir, display;
    pid_t xvfb = -1, game = -1;
};

TEST_F(WindowTest, ClickingQuitClosesTheWindowAndF12SavesAScreenshot) {
    game =
        proctest::spawn(
            {TAM_EXECUTABLE, "--assets", TAM_ASSET_DIR, "--window", "540x960"},
            // The X11, D-Bus and GL libraries keep a few allocations
            // for good; leaks of our own are found by the headless runs.
            {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"}, "", dir)
            .pid;
    ASSERT_GT(game, 0);
    std::string window;
    ASSERT_TRUE(waitUntil(15, [&] {
        if (xdotool({"search", "--sync", "--onlyvisible", "--name", "^tam-adventure$"}) != 0)
            return false;
        window = proctest::readFile(dir + "/stdout.txt");
        return !window.empty();
    })) << "no window appeared";
    window = window.substr(0, window.find('\n'));
    // Let the home screen draw, then press F12 in the window.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "F12"});
    const std::string shot = dir + "/tam-adventure-1.png";
    EXPECT_TRUE(waitUntil(5, [&] { return std::filesystem::exists(shot); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string png = proctest::readFile(shot);
    // A blank frame compresses to almost nothing; the home screen's art does not.
    EXPECT_GT(png.size(), 10000u) << "the screenshot looks blank";

    // The quit button's centre, (270, 50) in design points, is pixel (270, 910) of the window.
    xdotool({"mousemove", "--window", window, "270", "910"});
    xdotool({"click", "1"});
    auto status = proctest::waitFor(game, 5);
    ASSERT_TRUE(status) << "the game did not quit";
    game = -1;
    EXPECT_EQ(*status, 0);
}

} // namespace
