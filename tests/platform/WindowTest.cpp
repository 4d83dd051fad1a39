// The desktop host in a real X window (Xvfb): click the quit button where a person would.
#include "Process.h"
#include "XServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

using proctest::waitUntil;

// Each test runs with SDL's accelerated renderer and with our own blender.
class WindowTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (const std::string tool = proctest::XServer::missingTools(); !tool.empty())
            GTEST_SKIP() << tool << " is not installed";
        dir = proctest::freshDir("window-" + std::to_string(getpid()));
        ASSERT_TRUE(x.start()) << "Xvfb did not start";
    }
    void TearDown() override {
        proctest::stop(game);
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }

    // Starts the game in a 540 x 960 window; the window's id, or empty when none appeared.
    std::string openGame() {
        game = proctest::spawn(
                   {TAM_EXECUTABLE, "--assets", TAM_ASSET_DIR, "--window", "540x960", "--renderer",
                    GetParam()},
                   // The X11, D-Bus and GL libraries keep a few allocations
                   // for good; leaks of our own are found by the headless runs.
                   {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"},
                   "", dir)
                   .pid;
        if (game <= 0)
            return {};
        // The window's title is the product's name; "My Game" stays the view's name.
        return x.waitForWindow("tam-adventure", dir, 15);
    }

    proctest::XServer x;
    std::string dir;
    pid_t game = -1;
};

TEST_P(WindowTest, ClickingQuitClosesTheWindowAndF12SavesAScreenshot) {
    const std::string window = openGame();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    // Let the home screen draw, then press F12 in the window.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x.xdotool({"windowfocus", "--sync", window}, dir);
    x.xdotool({"key", "F12"}, dir);
    const std::string shot = dir + "/tam-adventure-1.png";
    EXPECT_TRUE(waitUntil(5, [&] { return std::filesystem::exists(shot); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string png = proctest::readFile(shot);
    // A blank frame compresses to almost nothing; the home screen's art does not.
    EXPECT_GT(png.size(), 10000u) << "the screenshot looks blank";

    // The quit button's centre, (270, 50) in design points, is pixel (270, 910) of the window.
    x.xdotool({"mousemove", "--window", window, "270", "910"}, dir);
    x.xdotool({"click", "1"}, dir);
    auto status = proctest::waitFor(game, 5);
    ASSERT_TRUE(status) << "the game did not quit";
    game = -1;
    EXPECT_EQ(*status, 0);
}

TEST_P(WindowTest, AfterAResizeClicksLandWhereTheLetterboxedPictureShowsThem) {
    const std::string window = openGame();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    // Wider: the 540 x 960 picture stays whole in the middle, with bars 230 points wide.
    x.xdotool({"windowsize", "--sync", window, "1000", "960"}, dir);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Level of the quit button, but in the left bar: nothing.
    x.xdotool({"mousemove", "--window", window, "100", "910"}, dir);
    x.xdotool({"click", "1"}, dir);
    EXPECT_FALSE(proctest::waitFor(game, 1)) << "a click in the bar pressed something";
    // The quit button where it is seen now; clicked again while a loaded machine has not yet
    // drawn the new size (a click on the old picture there presses nothing either).
    std::optional<int> status;
    for (int attempt = 0; attempt < 5 && !status; ++attempt) {
        x.xdotool({"mousemove", "--window", window, "500", "910"}, dir);
        x.xdotool({"click", "1"}, dir);
        status = proctest::waitFor(game, 1);
    }
    ASSERT_TRUE(status) << "the game did not quit";
    game = -1;
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowTest, ::testing::Values("gpu", "software"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
