// `cmake --install` of this build into a prefix of the test's own, then the installed game run
// from there as a player would: no --assets, from a folder without assets, through a symlink.
#include "support/Json.h"
#include "Process.h"
#include "XServer.h"

#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The width and height in a PNG's header, or 0 x 0 when it is no PNG.
std::pair<int, int> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return {0, 0};
    auto word = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

class Install : public ::testing::Test {
protected:
    void SetUp() override {
        if (!proctest::onPath("cmake"))
            GTEST_SKIP() << "cmake is not on PATH";
        root = proctest::freshDir("install-" + std::to_string(getpid()));
        prefix = root + "/prefix";
        const std::string build = fs::path(TAM_ASSET_DIR).parent_path().string();
        auto r = proctest::run({"cmake", "--install", build, "--prefix", prefix}, 120);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        program = prefix + "/bin/tam-adventure";
        ASSERT_TRUE(fs::exists(program));
        // Somewhere to run from with no asset folder in it.
        away = root + "/elsewhere";
        fs::create_directories(away);
    }
    void TearDown() override {
        if (!root.empty())
            fs::remove_all(root);
    }
    std::string root, prefix, program, away;
};

TEST_F(Install, InstalledGameShowsTheHomeScreenWithoutBeingToldWhereItsAssetsAre) {
    fs::create_symlink(program, away + "/tam");
    for (const std::string& path : {program, away + "/tam"}) {
        auto r = proctest::run({path, "--headless", "--frames", "60", "--screenshot",
                                "59:" + away + "/home.png", "--dump", "59:" + away + "/home.json"},
                               60, away);
        ASSERT_EQ(r.status, 0) << path << ": " << r.err;
        auto dump = jsontest::parse(proctest::readFile(away + "/home.json"));
        ASSERT_TRUE(dump) << path;
        EXPECT_EQ(jsontest::findNodes(*dump, "HomeScene").size(), 1u) << path;
        const std::string png = proctest::readFile(away + "/home.png");
        EXPECT_EQ(pngSize(png), (std::pair{540, 960})) << path;
        // Missing art would be drawn as placeholders and say so on stderr.
        EXPECT_GT(png.size(), 10000u) << path;
        EXPECT_EQ(r.err, "") << path;
    }
}

TEST_F(Install, DesktopFilesAreWhereADesktopLooksForThem) {
    const std::string share = prefix + "/share";
    for (int size : {48, 64, 128, 256, 512}) {
        const std::string icon = share + "/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/tam-adventure.png";
        EXPECT_EQ(pngSize(proctest::readFile(icon)), (std::pair{size, size})) << icon;
    }
    EXPECT_TRUE(fs::exists(share + "/icons/hicolor/scalable/apps/tam-adventure.svg"));
    EXPECT_FALSE(fs::exists(share + "/tam-adventure/assets/preview.png"));

    // The launcher starts the program on PATH and names the icon by the installed file's name.
    const std::string desktop = proctest::readFile(share + "/applications/tam-adventure.desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=tam-adventure\n",
                             "\nIcon=tam-adventure\n", "\nCategories=Game;"})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;

    // The metainfo and the man page carry the version the program prints.
    auto version = proctest::run({program, "--version"});
    ASSERT_EQ(version.status, 0);
    const std::string number = version.out.substr(14, version.out.size() - 15);
    const std::string metainfo = share + "/metainfo/tam-adventure.metainfo.xml";
    EXPECT_NE(proctest::readFile(metainfo).find("<release version=\"" + number + "\""),
              std::string::npos);
    const std::string man = proctest::readFile(share + "/man/man6/tam-adventure.6");
    EXPECT_NE(man.find("\"tam-adventure " + number + "\""), std::string::npos);
    if (proctest::onPath("appstreamcli")) {
        auto check = proctest::run({"appstreamcli", "validate", "--no-net", metainfo});
        EXPECT_EQ(check.out.find("\nE:"), std::string::npos) << check.out;
        EXPECT_NE(check.out.rfind("E:", 0), 0u) << check.out;
    }
}

TEST_F(Install, ManPageDescribesEveryOptionOfTheHelp) {
    const std::string man = proctest::readFile(prefix + "/share/man/man6/tam-adventure.6");
    const std::string help = platform::helpText();
    std::size_t at = 0;
    int options = 0;
    while ((at = help.find("\n  --", at)) != std::string::npos) {
        at += 3;
        std::string name = help.substr(at, help.find_first_of(" \n", at) - at);
        ++options;
        // roff writes each "-" as "\-", and an option heads its entry with .B or .BI.
        std::string roff;
        for (char c : name)
            roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_TRUE(man.find(".B " + roff + "\n") != std::string::npos ||
                    man.find(".BI " + roff + " ") != std::string::npos)
            << name;
    }
    EXPECT_GT(options, 10) << help;
}

TEST_F(Install, InstalledGameOpensAWindowAndQuitsOnAClick) {
    if (const std::string tool = proctest::XServer::missingTools(); !tool.empty())
        GTEST_SKIP() << tool << " is not installed";
    proctest::XServer x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";
    pid_t game = proctest::spawn({program, "--window", "540x960"},
                                 {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11",
                                  "ASAN_OPTIONS=detect_leaks=0"},
                                 "", away)
                     .pid;
    ASSERT_GT(game, 0);
    const std::string window = x.waitForWindow("tam-adventure", root, 15);
    if (window.empty())
        proctest::stop(game);
    ASSERT_FALSE(window.empty()) << "no window appeared";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The quit button, (270, 50) in design points.
    x.xdotool({"mousemove", "--window", window, "270", "910"}, root);
    x.xdotool({"click", "1"}, root);
    auto status = proctest::waitFor(game, 5);
    if (!status)
        proctest::stop(game);
    ASSERT_TRUE(status) << "the game did not quit";
    EXPECT_EQ(*status, 0);
}

} // namespace
