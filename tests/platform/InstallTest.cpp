// `cmake --install` of this build into a prefix of the test's own, then the installed game run
// from there as a player would: no --assets, from a folder without assets, through a symlink.
#include "Process.h"
#include "XServer.h"
#include "support/Json.h"

#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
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
        program = prefix + "/" TAM_INSTALL_BINDIR "/tam-adventure";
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

// The names in an ELF file's section table (empty when it is no 64-bit ELF file).
std::string sectionNames(const std::string& elf) {
    auto number = [&](std::size_t at, std::size_t bytes) {
        std::uint64_t value = 0;
        for (std::size_t i = bytes; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(elf[at + i]);
        return value;
    };
    if (elf.size() < 64 || elf.compare(0, 5,
                                       "\x7f"
                                       "ELF\x02") != 0)
        return "";
    const std::uint64_t table = number(0x28, 8), entry = number(0x3a, 2), count = number(0x3c, 2),
                        names = number(0x3e, 2);
    if (entry < 64 || names >= count || table + count * entry > elf.size())
        return "";
    const std::uint64_t strings = number(table + names * entry + 0x18, 8);
    std::string out;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = strings + number(table + i * entry, 4);
        if (at < elf.size())
            out += std::string(elf.c_str() + at) + " ";
    }
    return out;
}

TEST_F(Install, DesktopFilesAreWhereADesktopLooksForThem) {
    const std::string share = prefix + "/share", id = TAM_APP_ID;
    for (int size : {48, 64, 128, 256, 512}) {
        const std::string icon = share + "/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/" + id + ".png";
        EXPECT_EQ(pngSize(proctest::readFile(icon)), (std::pair{size, size})) << icon;
    }
    EXPECT_TRUE(fs::exists(share + "/icons/hicolor/scalable/apps/" + id + ".svg"));
    EXPECT_FALSE(fs::exists(share + "/tam-adventure/assets/preview.png"));
    for (const char* licence : {"LICENSE", "LICENSE-ART"})
        EXPECT_TRUE(fs::exists(share + "/doc/tam-adventure/" + licence)) << licence;

    // The launcher starts the program on PATH and names the icon and the window's class by the
    // application id, as the installed files are named.
    const std::string entry = share + "/applications/" + id + ".desktop";
    const std::string desktop = proctest::readFile(entry);
    for (const std::string& line :
         {std::string("[Desktop Entry]\n"), std::string("\nType=Application\n"),
          std::string("\nName=Tam Adventure\n"), std::string("\nExec=tam-adventure\n"),
          "\nIcon=" + id + "\n", "\nStartupWMClass=" + id + "\n",
          std::string("\nCategories=Game;")})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;

    // The metainfo and the man page carry the version the program prints.
    auto version = proctest::run({program, "--version"});
    ASSERT_EQ(version.status, 0);
    const std::string number = version.out.substr(14, version.out.size() - 15);
    const std::string metainfo = share + "/metainfo/" + id + ".metainfo.xml";
    const std::string meta = proctest::readFile(metainfo);
    for (const std::string& part :
         {"<id>" + id + "</id>", "<release version=\"" + number + "\"",
          std::string("<project_license>Zlib AND CC-BY-4.0</project_license>"),
          "<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"})
        EXPECT_NE(meta.find(part), std::string::npos) << part;
    const std::string man = proctest::readFile(share + "/man/man6/tam-adventure.6");
    EXPECT_NE(man.find("\"tam-adventure " + number + "\""), std::string::npos);

    // Both validators pass without a single warning (setup installs them).
    ASSERT_TRUE(proctest::onPath("desktop-file-validate"));
    auto entryCheck = proctest::run({"desktop-file-validate", entry});
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.out << entryCheck.err;
    EXPECT_EQ(entryCheck.out + entryCheck.err, "");
    ASSERT_TRUE(proctest::onPath("appstreamcli"));
    auto metaCheck = proctest::run({"appstreamcli", "validate", "--no-net", metainfo});
    EXPECT_EQ(metaCheck.status, 0) << metaCheck.out << metaCheck.err;
    for (const char* bad : {"E: ", "W: ", "I: "})
        EXPECT_EQ(metaCheck.out.find(bad), std::string::npos) << metaCheck.out;
}

TEST_F(Install, OnlyAStrippingInstallStripsTheProgram) {
    // The build has symbols (the presets build with debug information); a plain install copies
    // the program as it is, `--strip` takes them out.
    const std::string built = proctest::readFile(TAM_EXECUTABLE);
    ASSERT_NE(sectionNames(built).find(".symtab "), std::string::npos);
    EXPECT_TRUE(proctest::readFile(program) == built) << "a plain install changed the program";

    const std::string stripped = root + "/stripped";
    const std::string build = fs::path(TAM_ASSET_DIR).parent_path().string();
    auto r = proctest::run({"cmake", "--install", build, "--prefix", stripped, "--strip"}, 120);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string small =
        proctest::readFile(stripped + "/" TAM_INSTALL_BINDIR "/tam-adventure");
    const std::string sections = sectionNames(small);
    ASSERT_NE(sections.find(".text "), std::string::npos) << sections;
    EXPECT_EQ(sections.find(".symtab "), std::string::npos) << sections;
    EXPECT_EQ(sections.find(".debug_info "), std::string::npos) << sections;
    EXPECT_LT(small.size(), built.size());
    auto version = proctest::run({stripped + "/" TAM_INSTALL_BINDIR "/tam-adventure", "--version"});
    EXPECT_EQ(version.status, 0) << version.err;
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
    pid_t game =
        proctest::spawn({program, "--window", "540x960"}, x.windowEnvironment(), "", away).pid;
    ASSERT_GT(game, 0);
    const std::string window = x.waitForWindow("tam-adventure", root, 15);
    if (window.empty())
        proctest::stop(game);
    ASSERT_FALSE(window.empty()) << "no window appeared";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Its class is the application id, which the menu entry names as its StartupWMClass.
    x.xdotool({"search", "--classname", TAM_APP_ID}, root);
    EXPECT_NE(proctest::readFile(root + "/stdout.txt").find(window), std::string::npos);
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
