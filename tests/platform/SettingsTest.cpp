// The kept settings: the file's form, reading what a person or a crash may leave there, the
// atomic write, and which runs keep them.
#include "Process.h"
#include "platform/SettingsKeeper.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h> // mkdir, mkfifo

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using platform::Settings;
using testenv::ScopedEnv;

// Checks how mute, volume and fullscreen are kept between runs, from the text form up to the whole
// program. A Settings value in braces reads {mute, volume, fullscreen}. This first test calls the
// formatter and parser directly. The later ones share a fixture that owns a temporary folder and
// one settings path: they plant bytes with write() and read them back with load(), which also
// returns what went to stderr. Tests that build a SettingsKeeper or run the game set
// XDG_CONFIG_HOME first, because the file is found through it.
TEST(Settings, FileTextReadsBackAndTakesWhatAPersonWrites) {
    // The defaults, then both ends of the volume range, 0 and 10, with the two switches on and
    // off.
    for (const Settings& s : {Settings{}, Settings{true, 0, true}, Settings{false, 10, false}}) {
        std::string why;
        EXPECT_EQ(platform::parseSettings(platform::formatSettings(s), why), s) << why;
    }
    struct Case {
        const char* text;
        std::optional<Settings> settings; // nullopt: refused
        const char* why = "";
    };
    const Case cases[] = {
        {"", Settings{}},
        {"# nothing set\n\n", Settings{}},
        {"volume=3", Settings{false, 3, false}},
        {"  mute =  yes \r\nfullscreen = yes\r\n", Settings{true, 7, true}},
        {"volume = 11\n", std::nullopt, "line 1: volume is 0 to 10"},
        {"volume = -1\n", std::nullopt, "line 1: volume is 0 to 10"},
        {"volume = 5x\n", std::nullopt, "line 1: volume is 0 to 10"},
        {"\nmute = true\n", std::nullopt, "line 2: mute is yes or no"},
        {"mute = no\nmute = yes\n", std::nullopt, "line 2 sets mute again"},
        {"[Desktop Entry]\n", std::nullopt, "line 1 is not 'name = value'"},
        {"colour = red\n", std::nullopt, "line 1 names no setting ('colour')"},
        // A name from the file is quoted safe for a terminal.
        {"\x1b[2J = 1\n", std::nullopt, "line 1 names no setting ('\\x1b[2J')"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an accepted text must also leave the reason empty.
        std::string why;
        EXPECT_EQ(platform::parseSettings(c.text, why), c.settings) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
}

// Nothing exists at the path until a test writes or saves, so each test starts as a first run
// would.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = proctest::freshDir("settings-" + std::to_string(getpid()));
        // Must stay the path the keeper derives from XDG_CONFIG_HOME set to dir + "/config"; the
        // keeper tests compare this very file.
        path = dir + "/config/tam-adventure/settings.txt";
    }
    void TearDown() override {
        // Removing entries needs write and search permission on the folder, so the owner's rights
        // are added back first.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    void write(const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the next call reads it. Opening it also drops any earlier content.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The settings loaded, and what was said on stderr meanwhile.
    std::pair<Settings, std::string> load() {
        ::testing::internal::CaptureStderr();
        Settings s = platform::loadSettings(path);
        // Ends the capture begun above. GoogleTest allows one stderr capture at a time, so load()
        // must not be called inside another.
        return {s, ::testing::internal::GetCapturedStderr()};
    }
    std::string dir, path;
};

TEST_F(SettingsFile, ADamagedOrForeignFileIsOneLineAndTheDefaults) {
    EXPECT_EQ(load(), (std::pair{Settings{}, std::string()})) << "a first run says nothing";
    write("volume = 2\nmute = yes\n");
    EXPECT_EQ(load(), (std::pair{Settings{true, 2, false}, std::string()}));

    // One byte over the limit, and all of it a comment, which would be accepted if shorter: only
    // the size can refuse it.
    const std::string big = std::string(platform::kMaxSettingsBytes + 1, '#');
    // The first entry is a file cut off in mid-write: its good first line is dropped too, giving
    // the default volume 7 and not 2. The entry with a zero byte passes its length, 12, because a
    // plain literal would end at that byte.
    const struct {
        std::string bytes;
        const char* why;
    } bad[] = {
        {"volume = 2\nvolume", "line 2 is not 'name = value'"},
        {std::string("volume = 2\0\n", 12), "not text"},
        {big, "larger than 4096 bytes"},
        {"\x89PNG\r\n\x1a\n", "line 1 is not 'name = value'"},
    };
    for (const auto& b : bad) {
        write(b.bytes);
        EXPECT_EQ(load(), (std::pair{Settings{}, "tam-adventure: " + path + ": " + b.why +
                                                     "; using the default settings\n"}))
            << b.why;
    }
    // Something else under the name: read as nothing, and left alone by a save (writing into a
    // pipe would wait for a reader).
    for (const auto make : {+[](const char* p) { return mkdir(p, 0700); },
                            +[](const char* p) { return mkfifo(p, 0600); }}) {
        // Clears the last damaged file, then the folder of the first round; mkdir and mkfifo fail
        // on a name that exists.
        fs::remove_all(path);
        ASSERT_EQ(make(path.c_str()), 0);
        auto [settings, said] = load();
        EXPECT_EQ(settings, Settings{});
        EXPECT_NE(said.find("not a file; using the default settings\n"), std::string::npos) << said;
        std::string why;
        EXPECT_FALSE(platform::saveSettings(path, {true, 1, true}, why));
        EXPECT_EQ(why, path + ": not a file");
    }
}

TEST_F(SettingsFile, SavingMakesTheFolderAndReplacesTheFileWholeLeavingNothingAside) {
    std::string why;
    ASSERT_TRUE(platform::saveSettings(path, {true, 4, true}, why)) << why;
    // Puts foreign bytes where the first save was, so the second has to replace content it did not
    // write.
    write("rubbish\n");
    ASSERT_TRUE(platform::saveSettings(path, {false, 9, false}, why)) << why;
    EXPECT_EQ(proctest::readFile(path), platform::formatSettings({false, 9, false}));
    // One entry means just the settings file; a temporary file left beside it would make two.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1);

    // A folder that cannot be made: refused with the reason, and no file anywhere.
    std::ofstream(dir + "/blocked");
    // "blocked" is a plain file, so no folder can be made beneath it.
    EXPECT_FALSE(platform::saveSettings(dir + "/blocked/tam-adventure/settings.txt", {}, why));
    EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
}

TEST_F(SettingsFile, APlayersRunKeepsWhatHeChangesAndOnlyThat) {
    ScopedEnv config("XDG_CONFIG_HOME", dir + "/config");
    platform::Options player;
    platform::SettingsKeeper keeper = platform::SettingsKeeper::forRun(player);
    ASSERT_TRUE(keeper.keeps());
    EXPECT_EQ(keeper.start(), Settings{});
    // Equal to what the run started with, so no file may appear.
    keeper.keep(Settings{});
    EXPECT_FALSE(fs::exists(path)) << "written though nothing changed";
    keeper.keep({false, 5, false});
    EXPECT_EQ(platform::loadSettings(path), (Settings{false, 5, false}));
    // The next run starts where this one left.
    EXPECT_EQ(platform::SettingsKeeper::forRun(player).start(), (Settings{false, 5, false}));

    // --mute and --fullscreen hold for their run: changing the volume keeps the volume only;
    // once the player unmutes, the mute is his again.
    platform::Options forced;
    forced.mute = forced.fullscreen = true;
    platform::SettingsKeeper run = platform::SettingsKeeper::forRun(forced);
    // Volume 5 comes from the file, the two switches from the options.
    EXPECT_EQ(run.start(), (Settings{true, 5, true}));
    // Both switches still have their forced values, so the file takes volume 3 and keeps its own
    // false for each.
    run.keep({true, 3, true});
    EXPECT_EQ(platform::loadSettings(path), (Settings{false, 3, false}));
    // Turning mute off here is what makes the next mute count as the player's; without this step
    // it would look like the forced one.
    run.keep({false, 3, true});
    run.keep({true, 3, false});
    EXPECT_EQ(platform::loadSettings(path), (Settings{true, 3, false}));

    // A damaged file gives the defaults, and the next change replaces it.
    write("volume = loud\n");
    ::testing::internal::CaptureStderr();
    // The file is read while the keeper is built, so the capture has to surround this call.
    platform::SettingsKeeper damaged = platform::SettingsKeeper::forRun(player);
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(damaged.start(), Settings{});
    damaged.keep({true, 7, false});
    EXPECT_EQ(proctest::readFile(path), platform::formatSettings({true, 7, false}));
}

TEST_F(SettingsFile, RunsTheToolsDriveNeitherReadNorWriteTheFile) {
    ScopedEnv config("XDG_CONFIG_HOME", dir + "/config");
    write("volume = loud\n");
    // Starts from default options and changes one thing, so each entry shows that its option alone
    // is enough.
    const auto tooled = [](auto set) {
        platform::Options o;
        set(o);
        return o;
    };
    const platform::Options runs[] = {
        tooled([](platform::Options& o) { o.headless = true; }),
        tooled([](platform::Options& o) { o.input = "script.txt"; }),
        tooled([](platform::Options& o) { o.monkey = 1; }),
        tooled([](platform::Options& o) { o.frames = 600; }),
        tooled([](platform::Options& o) {
            o.dumps.push_back({1, "-"});
        }),
        tooled([](platform::Options& o) {
            o.screenshots.push_back({1, "a.png"});
        }),
    };
    for (const platform::Options& options : runs) {
        ::testing::internal::CaptureStderr();
        platform::SettingsKeeper keeper = platform::SettingsKeeper::forRun(options);
        // Differs from the defaults, so a keeper that did keep would overwrite the file.
        keeper.keep({true, 1, true});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the file was read";
        EXPECT_FALSE(keeper.keeps());
        EXPECT_EQ(proctest::readFile(path), "volume = loud\n");
    }
}

// The real program headless, with its sound keys pressed: the settings folder stays as it was.
TEST_F(SettingsFile, TheHeadlessGameLeavesTheSettingsAlone) {
    // A value the parser refuses shows up either mistake: reading it would put a line on stderr,
    // saving would change the bytes.
    write("volume = loud\n");
    // Each line begins with its frame; the last key, at 30, falls inside the 40 frames run.
    std::ofstream(dir + "/keys.txt") << "10 key m\n20 key equals\n30 key m\n";
    ScopedEnv config("XDG_CONFIG_HOME", dir + "/config"), home("HOME", dir);
    auto r = proctest::run({TAM_EXECUTABLE, "--headless", "--assets", TAM_ASSET_DIR, "--input",
                            dir + "/keys.txt", "--frames", "40"},
                           60);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(proctest::readFile(path), "volume = loud\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1);
}

} // namespace
