// The real program, run headless as a user would run it.
#include "Process.h"
#include "support/Json.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using proctest::run;

// Puts the program and the options shared by the runs in front, so a test passes just what is
// special to it. The list is taken by value, so the caller's copy stays as it was, as the replay
// test needs for its common options.
std::vector<std::string> game(std::vector<std::string> args) {
    args.insert(args.begin(), {TAM_EXECUTABLE, "--headless", "--assets", TAM_ASSET_DIR});
    return args;
}

std::optional<jsontest::Value> readDump(const std::string& path) {
    return jsontest::parse(proctest::readFile(path));
}

// The home screen's layout as a dump shows it: the logo's and the buttons' positions.
struct Home {
    // The zeros double as "not found": if no sprite's picture name contains "logo", the position
    // stays 0, 0 and the callers' comparisons fail.
    float winW = 0, winH = 0, logoX = 0, logoY = 0;
    std::vector<float> buttonYs;
};

// Collects the layout from a parsed dump, which must hold winSize. Button heights keep the order
// in which the nodes are found, and the tests compare that order too.
Home readHome(const jsontest::Value& dump) {
    Home home;
    const jsontest::Value* win = dump.get("winSize");
    home.winW = float(win->at(0));
    home.winH = float(win->at(1));
    auto scenes = jsontest::findNodes(dump, "HomeScene");
    // An ASSERT cannot be used in a function that returns a value, so the count is checked with
    // EXPECT and an empty result is left by hand below.
    EXPECT_EQ(scenes.size(), 1u);
    if (scenes.empty())
        return home;
    for (const jsontest::Value* sprite : jsontest::findNodes(*scenes[0], "eng::Sprite")) {
        const jsontest::Value* picture = sprite->get("picture");
        // A sprite may have no picture entry, so the pointer is tested before its text is
        // searched.
        if (picture && picture->text.find("logo") != std::string::npos) {
            home.logoX = float(sprite->get("pos")->at(0));
            home.logoY = float(sprite->get("pos")->at(1));
        }
    }
    for (const jsontest::Value* button : jsontest::findNodes(*scenes[0], "eng::ImageButton")) {
        EXPECT_EQ(button->get("pos")->at(0), home.winW / 2);
        home.buttonYs.push_back(float(button->get("pos")->at(1)));
    }
    return home;
}

TEST(Executable, HomeScreenHeadlessWritesScreenshotAndDump) {
    const std::string dir = proctest::freshDir("exe-home");
    // Frames count from 0, so 119 is the last frame of a run of 120.
    auto r = run(game({"--frames", "120", "--screenshot", "119:" + dir + "/home.png", "--dump",
                       "119:" + dir + "/home.json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string png = proctest::readFile(dir + "/home.png");
    ASSERT_GT(png.size(), 1000u);
    // The fixed eight-byte signature that opens a PNG file.
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    auto dump = readDump(dir + "/home.json");
    ASSERT_TRUE(dump) << "not JSON";
    EXPECT_EQ(dump->get("frame")->number, 119);
    Home home = readHome(*dump);
    EXPECT_EQ(home.winW, 540);
    EXPECT_EQ(home.winH, 960);
    EXPECT_EQ(home.logoX, 270);
    EXPECT_EQ(home.logoY, 960 - 260);
    EXPECT_EQ(home.buttonYs, (std::vector<float>{305, 220, 135, 50}));
}

TEST(Executable, ShortFrameKeepsButtonsAndMovesTheLogoDown) {
    const std::string dir = proctest::freshDir("exe-short");
    // The frame stays 540 wide and takes the window's shape: 540 * 1024 / 768 = 720 high. The logo
    // hangs 260 below the top, so it lands at 720 - 260 = 460, while the buttons keep their
    // distance from the bottom. The dump goes to standard output here, which must then hold
    // nothing but JSON.
    auto r = run(game({"--window", "768x1024", "--frames", "3", "--dump", "2:-"}));
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = jsontest::parse(r.out);
    ASSERT_TRUE(dump) << r.out;
    Home home = readHome(*dump);
    EXPECT_EQ(home.winW, 540);
    EXPECT_EQ(home.winH, 720);
    EXPECT_EQ(home.logoY, 460);
    EXPECT_EQ(home.buttonYs, (std::vector<float>{305, 220, 135, 50}));
}

TEST(Executable, TappingQuitEndsTheRunWithStatusZero) {
    const std::string dir = proctest::freshDir("exe-quit");
    // The tap hits the lowest button, centred at x 270 and y 50 as the layout tests above find it.
    std::ofstream(dir + "/quit.txt") << "# press quit on the home screen\n5 tap 270 50\n";
    // A frame limit the run could not reach in the time allowed: only quitting ends it.
    auto r = run(game({"--input", dir + "/quit.txt", "--frames", "2000000000"}), 60);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Executable, MistakesExitWithStatusTwoAndAMessage) {
    const std::string dir = proctest::freshDir("exe-bad");
    std::ofstream(dir + "/bad.txt") << "1 tap 10 10\n2 tapp 10 10\n";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{TAM_EXECUTABLE, "--headless", "--assets", dir + "/no-such-folder"}, "no-such-folder"},
        {{TAM_EXECUTABLE, "--headless", "--frames", "-1"}, "--help"},
        {{TAM_EXECUTABLE, "--wat"}, "unknown option"},
        {game({"--input", dir + "/bad.txt"}), "bad.txt:2:"},
        {game({"--input", dir + "/missing.txt"}), "missing.txt"},
        {game({"--record", dir + "/no/such/dir/rec.txt"}), "rec.txt"},
    };
    for (const Case& c : cases) {
        auto r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args.back() << ": " << r.err;
    }
}

// A failed output gives status 1, apart from the 2 of a wrong command line. Both paths must be
// named, so one failure may not hide the other.
TEST(Executable, OutputsThatCannotBeWrittenFailTheRun) {
    const std::string dir = proctest::freshDir("exe-unwritten");
    // Frame 50 is never reached; the other path cannot be created.
    auto r = run(game({"--frames", "10", "--dump", "50:" + dir + "/late.json", "--dump",
                       "5:" + dir + "/no/such/dir/x.json"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("late.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("x.json"), std::string::npos) << r.err;
}

// The first run plays the script and records it; the second plays that recording instead of the
// script. Equal dumps of the last frame, 239 of 240, show that the recording carries all that this
// state depends on.
TEST(Executable, RecordedSessionReplaysToTheSameState) {
    const std::string dir = proctest::freshDir("exe-replay");
    // Into the first level, drag the hero about, a key drag, a pause and a dialogue tap.
    std::ofstream(dir + "/session.txt") << "3 tap 270 305\n"
                                           "40 down 0 270 200\n"
                                           "41 move 0 300 230\n"
                                           "60 move 0 200 260\n"
                                           "80 up 0 200 260\n"
                                           "90 key left\n91 key left\n92 key up\n"
                                           "120 key space\n"
                                           "150 key escape\n"
                                           "170 key escape\n";
    // Both runs share the clock and the length, so the input file is the one thing that differs in
    // what drives the game.
    const std::vector<std::string> common = {"--clock-ms", "1700000000000", "--frames", "240"};
    auto first = game(common);
    first.insert(first.end(), {"--input", dir + "/session.txt", "--record", dir + "/rec.txt",
                               "--dump", "239:" + dir + "/a.json"});
    auto r1 = run(first);
    ASSERT_EQ(r1.status, 0) << r1.err;
    auto second = game(common);
    second.insert(second.end(), {"--input", dir + "/rec.txt", "--dump", "239:" + dir + "/b.json"});
    auto r2 = run(second);
    ASSERT_EQ(r2.status, 0) << r2.err;
    const std::string a = proctest::readFile(dir + "/a.json");
    // Without this check, two empty or broken dumps would compare as equal.
    ASSERT_TRUE(jsontest::parse(a));
    EXPECT_EQ(a, proctest::readFile(dir + "/b.json"));
    // The key must be recorded under the frame at which the script pressed it.
    EXPECT_NE(proctest::readFile(dir + "/rec.txt").find("92 key up"), std::string::npos);
}

// Two runs with the same seed, clock and frame count must record the same input byte for byte.
TEST(Executable, MonkeyRunsRepeatForASeed) {
    const std::string dir = proctest::freshDir("exe-monkey");
    for (const char* name : {"a", "b"}) {
        auto r = run(game({"--monkey", "7", "--clock-ms", "0", "--frames", "900", "--record",
                           dir + "/" + name + ".txt"}));
        ASSERT_EQ(r.status, 0) << r.err;
    }
    const std::string a = proctest::readFile(dir + "/a.txt");
    // At least two lines are wanted, so a pair of empty recordings cannot pass as a match.
    EXPECT_GE(std::count(a.begin(), a.end(), '\n'), 2) << a;
    EXPECT_EQ(a, proctest::readFile(dir + "/b.txt"));
}

// Ctrl-C and SIGTERM stop a headless run that has no end in sight (the home screen, idle), as
// they stop the window; the session's recording is still written.
TEST(Executable, SignalsStopAHeadlessRun) {
    for (int signal : {SIGINT, SIGTERM}) {
        const std::string dir = proctest::freshDir("exe-signal");
        proctest::Spawned child =
            proctest::spawn(game({"--frames", "2000000000", "--dump", "0:" + dir + "/started.json",
                                  "--record", dir + "/rec.txt"}),
                            {}, dir);
        // kill() takes 0 or a negative number as a process group, so a failed spawn must end the
        // test before the signal is sent.
        ASSERT_GT(child.pid, 0);
        // The first frame's dump is written once the game, and its sound device, are up.
        for (int tries = 0; tries < 3000 && !std::filesystem::exists(dir + "/started.json");
             ++tries)
            proctest::waitFor(child.pid, 0.01);
        // The loop above gives up after 3000 waits of 0.01, so a child that never gets going fails
        // here instead of hanging the test.
        ASSERT_TRUE(std::filesystem::exists(dir + "/started.json"));
        kill(child.pid, signal);
        const std::optional<int> status = proctest::waitFor(child.pid, 30);
        // An empty status means the child outlasted the wait. It is stopped so that it does not
        // run on, and the comparison below still fails, since an empty optional equals no number.
        // The expected values are 130 for SIGINT (2) and 143 for SIGTERM (15).
        if (!status)
            proctest::stop(child.pid);
        // 128 + the signal, as shells and CI read a run that a signal ended.
        EXPECT_EQ(status, 128 + signal) << "signal " << signal << proctest::readFile(child.errPath);
        EXPECT_NE(proctest::readFile(child.errPath).find("interrupted at frame"),
                  std::string::npos);
        // No clock was given on the command line, yet the recording must state one.
        EXPECT_NE(proctest::readFile(dir + "/rec.txt").find("clock-ms"), std::string::npos);
    }
}

} // namespace
