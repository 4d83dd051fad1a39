// The desktop host in a real X window (Xvfb): click the quit button where a person would, save
// a screenshot with F12, and play by real key events.
#include "Process.h"
#include "XServer.h"
#include "support/Json.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

    // Starts the game in a 540 x 960 window, with `dir` as its home; the window's id, or empty
    // when none appeared.
    std::string openGame(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {TAM_EXECUTABLE, "--assets",   TAM_ASSET_DIR, "--window",
                                         "540x960",      "--renderer", GetParam()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<std::string> env = x.windowEnvironment();
        env.insert(env.end(), {"HOME=" + dir, "XDG_CONFIG_HOME=" + dir + "/config"});
        spawned = proctest::spawn(args, env, dir, dir);
        game = spawned.pid;
        if (game <= 0)
            return {};
        // The window's title is the product's name; "My Game" stays the view's name.
        return x.waitForWindow("tam-adventure", dir, 15);
    }

    void keys(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            x.xdotool({"key", name}, dir);
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
        }
    }

    proctest::XServer x;
    std::string dir;
    proctest::Spawned spawned;
    pid_t game = -1;
};

TEST_P(WindowTest, ClickingQuitClosesTheWindowAndF12SavesAScreenshot) {
    const std::string window = openGame();
    ASSERT_FALSE(window.empty()) << "no window appeared";
    // Let the home screen draw, then press F12 in the window: the picture goes to the user's
    // pictures folder, in a folder of the game's own, and stderr says where.
    std::filesystem::create_directories(dir + "/config");
    std::ofstream(dir + "/config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x.xdotool({"windowfocus", "--sync", window}, dir);
    // The line on stderr comes once the picture is written whole; a loaded machine may not
    // have drawn a frame yet at the first press, which saves nothing.
    const std::string said = "tam-adventure: saved the screenshot ";
    std::string err;
    bool saved = false;
    for (int attempt = 0; attempt < 10 && !saved; ++attempt) {
        x.xdotool({"key", "F12"}, dir);
        saved = waitUntil(1, [&] {
            err = proctest::readFile(spawned.errPath);
            return err.find('\n', err.find(said)) != std::string::npos;
        });
    }
    EXPECT_TRUE(saved) << err;
    const std::size_t at = err.find(said);
    const std::string shot =
        at == std::string::npos
            ? ""
            : err.substr(at + said.size(), err.find('\n', at) - at - said.size());
    EXPECT_EQ(std::filesystem::path(shot).parent_path().string(), dir + "/Bilder/tam-adventure");
    EXPECT_EQ(std::filesystem::path(shot).filename().string().rfind("tam-adventure-20", 0), 0u)
        << shot;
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

TEST_P(WindowTest, KeysAloneStartTheFirstLevelAndPauseAndResumeIt) {
    const std::string recording = dir + "/keys.txt";
    const std::string window = openGame({"--record", recording});
    ASSERT_FALSE(window.empty()) << "no window appeared";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x.xdotool({"windowfocus", "--sync", window}, dir);
    // The first Down shows the focus on level one, Return presses it. Well within the second
    // before the level's first dialogue, the back key pauses and, a little later, resumes.
    // Each key is waited for in the recording, so that a loaded machine takes them in
    // separate frames.
    auto recorded = [&](const std::string& line, std::size_t times) {
        return waitUntil(10, [&] {
            const std::string text = proctest::readFile(recording);
            std::size_t n = 0;
            for (std::size_t at = text.find(line); at != std::string::npos;
                 at = text.find(line, at + 1))
                ++n;
            return n >= times;
        });
    };
    keys({"Down", "Return"});
    ASSERT_TRUE(recorded(" key enter\n", 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    keys({"Escape"});
    ASSERT_TRUE(recorded(" key escape\n", 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    keys({"Escape"});
    ASSERT_TRUE(recorded(" key escape\n", 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    proctest::stop(game);
    game = -1;

    // What the window did, seen through its recording replayed headless: the frames of the
    // two presses of the back key, and the game just after each.
    std::ifstream in(recording);
    std::vector<long> escapes;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        long frame = -1;
        std::string verb, key;
        if (words >> frame >> verb >> key && verb == "key" && key == "escape")
            escapes.push_back(frame);
    }
    ASSERT_EQ(escapes.size(), 2u) << proctest::readFile(recording);
    std::vector<std::string> args = {TAM_EXECUTABLE, "--headless", "--assets",
                                     TAM_ASSET_DIR,  "--input",    recording};
    for (int i = 0; i < 2; ++i)
        args.insert(args.end(), {"--dump", std::to_string(escapes[i] + 1) + ":" + dir + "/after" +
                                               std::to_string(i) + ".json"});
    auto r = proctest::run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto paused = jsontest::parse(proctest::readFile(dir + "/after0.json"));
    auto resumed = jsontest::parse(proctest::readFile(dir + "/after1.json"));
    ASSERT_TRUE(paused && resumed);
    EXPECT_FALSE(jsontest::findNodes(*paused, "FirstPhase").empty()) << "in the first level";
    EXPECT_EQ(jsontest::findNodes(*paused, "PauseUI").size(), 1u);
    EXPECT_TRUE(paused->get("directorPaused")->boolean);
    EXPECT_TRUE(jsontest::findNodes(*resumed, "PauseUI").empty());
    EXPECT_FALSE(resumed->get("directorPaused")->boolean);
}

// The player's settings survive a restart; a damaged file gives the defaults and is replaced
// at the next change (its line on stderr is SettingsTest's: xdotool's output shares the file).
TEST_P(WindowTest, TheSoundLevelLeftIsTheOneTheNextRunStartsWith) {
    const std::string file = dir + "/config/tam-adventure/settings.txt";
    // Presses `key` in a new game until the file keeps `volume` (a loaded machine may not
    // take the first press), then stops the game.
    auto run = [&](const char* key, int volume) {
        const std::string window = openGame();
        ASSERT_FALSE(window.empty()) << "no window appeared";
        x.xdotool({"windowfocus", "--sync", window}, dir);
        const std::string kept = platform::formatSettings({false, volume, false});
        bool written = false;
        for (int attempt = 0; attempt < 10 && !written; ++attempt) {
            keys({key});
            written = waitUntil(1, [&] { return proctest::readFile(file) == kept; });
        }
        EXPECT_TRUE(written) << proctest::readFile(file);
        proctest::stop(game);
        game = -1;
    };
    run("minus", 6);
    run("equal", 7); // from the 6 kept, not from the default
    std::ofstream(file) << "volume = 6\nvolume = 6\n";
    run("equal", 8); // the default 7 and one step, over the damaged file
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowTest, ::testing::Values("gpu", "software"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
