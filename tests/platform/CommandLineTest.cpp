/*
 * Checks the command-line parser, its help and version texts, the telling of software OpenGL from
 * a graphics card, and the search for the asset folder. parseCommandLine takes the words after the
 * program's name and returns options beside an exitStatus: empty means the game may start, 0 means
 * a text was asked for, 2 means a refusal. resolveAssetFolder then turns the options, and where
 * the program lies, into a folder or an error text. The last test builds its own folder tree on
 * disk for that search.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

using platform::FrameOutput;
using platform::Options;
using platform::parseCommandLine;
using platform::WindowSize;

TEST(CommandLine, GoodOptionsGiveTheirValues) {
    // --window gives its value after an equals sign and the others as the next word; both forms
    // must be read. --screenshot may repeat, and its values keep the order given.
    auto r = parseCommandLine({"--headless",   "--assets",     "/tmp/a",       "--window=768x1024",
                               "--frames",     "120",          "--input",      "in.txt",
                               "--record",     "out.txt",      "--clock-ms",   "1700000000000",
                               "--screenshot", "119:home.png", "--screenshot", "5:C:/x.png",
                               "--dump",       "119:-",        "--monkey",     "42",
                               "--fullscreen", "--renderer",   "software",     "--mute"});
    ASSERT_FALSE(r.exitStatus) << r.message;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.assets, "/tmp/a");
    EXPECT_EQ(o.window, (WindowSize{768, 1024}));
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.input, "in.txt");
    EXPECT_EQ(o.record, "out.txt");
    EXPECT_EQ(o.clockMs, 1700000000000);
    // The path is everything after the first colon.
    EXPECT_EQ(o.screenshots, (std::vector<FrameOutput>{{119, "home.png"}, {5, "C:/x.png"}}));
    EXPECT_EQ(o.dumps, (std::vector<FrameOutput>{{119, "-"}}));
    EXPECT_EQ(o.monkey, 42u);
    EXPECT_EQ(o.renderer, platform::RendererChoice::Software);
    EXPECT_EQ(parseCommandLine({"--renderer=gpu"}).options.renderer, platform::RendererChoice::Gpu);
}

TEST(CommandLine, NothingGivenLeavesTheDefaults) {
    auto r = parseCommandLine({});
    ASSERT_FALSE(r.exitStatus);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.mute);
    // Window and frame count stay unset instead of taking a number: 0 is a frame count a user may
    // give, so it cannot stand for none.
    EXPECT_FALSE(r.options.window);
    EXPECT_FALSE(r.options.frames);
    EXPECT_TRUE(r.options.assets.empty());
    EXPECT_EQ(r.options.renderer, platform::RendererChoice::Auto);
}

TEST(CommandLine, OnlyACpuRasterisedGlCountsAsSoftware) {
    // The Radeon row also carries LLVM and its version, and Mesa stands in names of both kinds, so
    // neither word can be the mark of a software renderer.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& [name, software] : cases)
        EXPECT_EQ(platform::isSoftwareRasteriser(name), software) << name;
}

TEST(CommandLine, BadOptionsExitWithStatusTwoAndSayWhatToDo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // A number must be one from end to end: 12abc is refused and not read as 12. The range rows
    // lie one past the limit, such as 253402300800000 after 253402300799999. A flag refuses a
    // value, an option that needs one refuses to stand last without it, and a bare word like
    // headless is no option.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "WIDTHxHEIGHT"},
        {{"--window", "540x-960"}, "WIDTHxHEIGHT"},
        {{"--window", "540x960x2"}, "WIDTHxHEIGHT"},
        {{"--window", "540x8193"}, "each side 1 to 8192"},
        {{"--frames", "-5"}, "frame count"},
        {{"--frames", "ten"}, "frame count"},
        {{"--frames", "12abc"}, "frame count"},
        {{"--frames", "2000000001"}, "from 0 to 2000000000"},
        {{"--frames"}, "--frames needs a value"},
        {{"--screenshot", "home.png"}, "FRAME:PATH"},
        {{"--screenshot", "-1:home.png"}, "FRAME:PATH"},
        {{"--dump", "12:"}, "FRAME:PATH"},
        {{"--dump", ":x.json"}, "FRAME:PATH"},
        {{"--clock-ms", "soon"}, "milliseconds"},
        {{"--clock-ms", "253402300800000"}, "from 0 to 253402300799999"},
        {{"--screenshot", "2000000001:x.png"}, "FRAME from 0 to 2000000000"},
        {{"--monkey", "-3"}, "seed"},
        {{"--headless=yes"}, "takes no value"},
        {{"--assets", ""}, "a folder"},
        {{"--renderer", "opengl"}, "auto, gpu or software"},
        {{"--renderer"}, "--renderer needs a value"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        auto r = parseCommandLine(c.args);
        // Asserted, because the next check reads the status out of the optional.
        ASSERT_TRUE(r.exitStatus) << joined;
        EXPECT_EQ(*r.exitStatus, 2) << joined;
        EXPECT_FALSE(r.messageToStdout) << joined;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << joined << "-> " << r.message;
        EXPECT_NE(r.message.find("--help"), std::string::npos) << joined;
    }
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheProgram) {
    // --help also counts after another valid option, and it gives status 0.
    auto help = parseCommandLine({"--frames", "3", "--help"});
    ASSERT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.messageToStdout);
    // The line break and two spaces before the name, and the space after it, make an option match
    // where a help line starts with it and not where another line mentions it.
    for (const char* option :
         {"--assets", "--window", "--fullscreen", "--headless", "--frames", "--input", "--record",
          "--clock-ms", "--screenshot", "--dump", "--monkey", "--mute", "--help", "--version"})
        EXPECT_NE(help.message.find(std::string("\n  ") + option + " "), std::string::npos)
            << option;
    // Every key, after the options.
    const std::size_t keys = help.message.find("\nkeys:\n");
    ASSERT_NE(keys, std::string::npos) << help.message;
    // Searching from keys on stops a match among the options from passing for a key's line.
    for (const char* key : {"arrows, WASD", "Space, Enter", "Escape", "X ", "N ", "F11", "F12",
                            "pad A", "pad B, Start", "pad X, pad Y", "pad stick, d-pad", "M ",
                            "Minus, Equals", "pad Back", "pad shoulders"})
        EXPECT_NE(help.message.find(std::string("\n  ") + key, keys), std::string::npos) << key;
    // The ranges the numbers are checked against.
    for (const char* range : {"each side 1 to 8192", "(0 to 2000000000)", "253402300799999"})
        EXPECT_NE(help.message.find(range), std::string::npos) << range;
    auto version = parseCommandLine({"--version"});
    ASSERT_EQ(version.exitStatus, 0);
    // One line: the name, a space, a version number.
    EXPECT_EQ(version.message.rfind("tam-adventure ", 0), 0u);
    EXPECT_EQ(version.message.find('\n'), version.message.size() - 1) << version.message;
    // "tam-adventure " is 14 characters long, so the version begins at index 14. The cast is
    // needed because isdigit is undefined for a negative char.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.message[14]))) << version.message;
}

TEST(CommandLine, UnknownOptionsGetTheHelpsFirstLinesAndBadValuesOnlyTheirFix) {
    const std::string help = platform::helpText();
    // The end of the second line, so firstLines is the first two lines of the help with their line
    // breaks.
    const std::size_t second = help.find('\n', help.find('\n') + 1);
    const std::string firstLines = help.substr(0, second + 1);
    EXPECT_EQ(firstLines.rfind("usage: tam-adventure [options]\n", 0), 0u) << help;

    auto unknown = parseCommandLine({"--headless", "--wat"});
    EXPECT_EQ(unknown.exitStatus, 2);
    // Position 0 asks the message to begin with the error, directly followed by the usage lines.
    EXPECT_EQ(unknown.message.find("tam-adventure: unknown option '--wat'\n" + firstLines), 0u)
        << unknown.message;
    auto badValue = parseCommandLine({"--frames", "x"});
    EXPECT_EQ(badValue.message.find("usage:"), std::string::npos) << badValue.message;
}

TEST(CommandLine, AssetFolderIsFoundOrNamedWithHowToBuildIt) {
    std::string error;
    Options given;
    given.assets = TAM_ASSET_DIR;
    EXPECT_EQ(platform::resolveAssetFolder(given, error), given.assets);

    Options missing;
    missing.assets = "/nonexistent/tam-assets";
    // A folder that was named but is wrong is an error: the search near the program does not
    // quietly take over.
    EXPECT_FALSE(platform::resolveAssetFolder(missing, error));
    EXPECT_NE(error.find("'/nonexistent/tam-assets' is not the game's asset folder"),
              std::string::npos)
        << error;
    // Where the game's own folder is, or how to make one when there is none.
    EXPECT_TRUE(error.find("the installed assets are in '") != std::string::npos ||
                error.find("cmake --build --preset release") != std::string::npos)
        << error;
}

TEST(CommandLine, WithoutAssetsOptionTheBuildTreeThenTheInstallPrefixIsSearched) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "tam-cmdline-assets";
    // Clears what an earlier run left when a failed assert ended it before its own clean-up.
    fs::remove_all(root);
    const fs::path installed = root / "prefix/share/tam-adventure/assets";
    const fs::path built = root / "build/assets";
    fs::create_directories(installed);
    fs::create_directories(built);
    // Makes prefix/bin without a folder called assets in it, so the search has to go on to share.
    fs::create_directories(root / "prefix/bin/assets-not-here");
    // Beside the build's program; in the prefix's share for an installed one; beside wins.
    fs::create_directories(root / "both/bin/assets");
    fs::create_directories(root / "both/share/tam-adventure/assets");
    // A folder is an asset folder by its manifest; a bare folder of that name is passed over.
    fs::create_directories(root / "bare/bin/assets");
    fs::create_directories(root / "bare/share/tam-adventure/assets");
    // bare/bin/assets is missing from this list: it exists without a manifest, and the search must
    // pass over it.
    for (const fs::path& folder :
         {installed, built, root / "both/bin/assets", root / "both/share/tam-adventure/assets",
          root / "bare/share/tam-adventure/assets"})
        std::ofstream(folder / "manifest.txt") << "manifest.txt\n";
    struct Case {
        fs::path executable;
        fs::path found;
    };
    // The search tries assets beside the program, then ../share/tam-adventure/assets seen from the
    // program's folder. So prefix/bin and prefix/games both lead to
    // prefix/share/tam-adventure/assets. The programs themselves are not created; their paths are
    // enough.
    const Case cases[] = {
        {root / "build/tam-adventure", built},
        {root / "prefix/bin/tam-adventure", installed},
        {root / "prefix/games/tam-adventure", installed}, // Debian's games
        {root / "both/bin/tam-adventure", root / "both/bin/assets"},
        {root / "bare/bin/tam-adventure", root / "bare/share/tam-adventure/assets"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto found = platform::resolveAssetFolder(Options{}, c.executable, error);
        ASSERT_TRUE(found) << c.executable << ": " << error;
        // Compares the folders on disk and not their spelling, so a path with .. in it may still
        // match.
        EXPECT_TRUE(fs::equivalent(*found, c.found)) << c.executable << " found " << *found;
    }
    // The failed search is checked only where the working directory has no assets folder of its
    // own. The error must then name the share folder that was tried.
    if (!fs::is_directory("assets")) {
        std::string error;
        EXPECT_FALSE(
            platform::resolveAssetFolder(Options{}, root / "none/bin/tam-adventure", error));
        EXPECT_NE(error.find((root / "none/share/tam-adventure/assets").string()),
                  std::string::npos)
            << error;
    }
    fs::remove_all(root);
}

} // namespace
