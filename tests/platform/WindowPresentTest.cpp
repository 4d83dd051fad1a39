// What the display server shows of our blender's window: after its first frames only the
// picture is presented, so the letterbox bars must be put back whenever the server has lost
// them. The screen behind the window is white, so a bar not put back shows.
#include "Process.h"
#include "XServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// One pixel of an xwd dump (24-bit colour, 24 or 32 bits a pixel), as 0xRRGGBB.
std::uint32_t xwdPixel(const std::string& dump, int x, int y) {
    auto field = [&](int i) {
        const auto* p = reinterpret_cast<const unsigned char*>(dump.data()) + 4 * i;
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
               std::uint32_t(p[3]);
    };
    const std::size_t header = field(0), littleEndian = field(7) == 0, bits = field(11),
                      line = field(12), colours = field(19);
    const std::size_t at =
        header + colours * 12 + std::size_t(y) * line + std::size_t(x) * bits / 8;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bits / 8; ++i) {
        const std::uint32_t byte = static_cast<unsigned char>(dump.at(at + i));
        value |= littleEndian ? byte << (8 * i) : byte << (8 * (bits / 8 - 1 - i));
    }
    return value & 0xffffffu;
}

TEST(WindowPresent, TheLetterboxBarsComeBackWhenTheServerLosesThem) {
    if (const std::string tool = proctest::XServer::missingTools(); !tool.empty())
        GTEST_SKIP() << tool << " is not installed";
    if (!proctest::onPath("xwd"))
        GTEST_SKIP() << "xwd is not installed";
    proctest::XServer x;
    ASSERT_TRUE(x.start(true)) << "Xvfb did not start";
    const std::string dir = proctest::freshDir("window-present-" + std::to_string(getpid()));
    std::vector<std::string> env = x.windowEnvironment();
    env.insert(env.end(), {"HOME=" + dir, "XDG_CONFIG_HOME=" + dir + "/config"});
    // 960 x 960: the 540 x 960 picture in the middle, bars 210 pixels wide.
    const proctest::Spawned game =
        proctest::spawn({TAM_EXECUTABLE, "--assets", TAM_ASSET_DIR, "--window", "960x960",
                         "--renderer", "software", "--mute"},
                        env, dir, dir);
    const std::string window = x.waitForWindow("tam-adventure", dir, 15);
    ASSERT_FALSE(window.empty()) << "no window appeared";
    struct Step {
        const char* what;
        std::vector<std::vector<std::string>> xdotool;
        int width; // of the window then; the picture stays 540 wide
    };
    const Step steps[] = {
        {"the first frames", {}, 960},
        {"unmapped and mapped again",
         {{"windowunmap", "--sync", window}, {"windowmap", "--sync", window}},
         960},
        {"made wider", {{"windowsize", "--sync", window, "1000", "960"}}, 1000},
    };
    const std::string dump = dir + "/window.xwd";
    for (const Step& step : steps) {
        for (const auto& args : step.xdotool)
            x.xdotool(args, dir);
        // A few frames on a loaded machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        const proctest::Result shot = proctest::run(
            {"env", "DISPLAY=" + x.display(), "xwd", "-silent", "-id", window, "-out", dump}, 20);
        ASSERT_EQ(shot.status, 0) << step.what << ": " << shot.err;
        const std::string bytes = proctest::readFile(dump);
        const int bar = (step.width - 540) / 2;
        for (const int barX : {10, bar - 10, step.width - bar + 10, step.width - 10})
            EXPECT_EQ(xwdPixel(bytes, barX, 480), 0u) << step.what << ", bar at x " << barX;
        EXPECT_NE(xwdPixel(bytes, step.width / 2, 480), 0u) << step.what << ": no picture";
    }
    proctest::stop(game.pid);
    std::filesystem::remove_all(dir);
}

} // namespace
