// Where F12 puts its pictures: the user-dirs file's pictures folder, else ~/Pictures.
#include "platform/ScreenshotFolder.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

TEST(ScreenshotFolder, ReadsThePicturesFolderOfTheUserDirsFile) {
    struct Case {
        const char* text;
        // Empty means that the text names no usable folder.
        const char* folder;
    };
    // The home folder is passed in, so no real one is consulted. A trailing slash is dropped, a
    // carriage return is tolerated, and the later of two settings wins. $HOME counts only as a
    // whole name, so $HOMEX is not expanded.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\r\n",
         "/home/p/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/shots/\"\n", "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p"},
        {"  XDG_PICTURES_DIR = \"$HOME/a b\"  \n", "/home/p/a b"},
        {"XDG_PICTURES_DIR=\"$HOME/one\"\nXDG_PICTURES_DIR=\"$HOME/two\"\n", "/home/p/two"},
        // Not the file's form: left to the default.
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},
        {"XDG_PICTURES_DIR=\"relative/dir\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEX/x\"\n", ""},
        {"# XDG_PICTURES_DIR=\"/x\"\n", ""},
        {"XDG_PICTURES_DIRS=\"/x\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::picturesDirFromUserDirs(c.text, "/home/p"), c.folder) << c.text;
}

using testenv::ScopedEnv;

TEST(ScreenshotFolder, IsATamAdventureFolderInThePicturesFolderElsePictures) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path home = fs::temp_directory_path() / ("tam-shots-" + std::to_string(getpid()));
    fs::create_directories(home / "config");
    // Both variables point into the temporary tree; with only HOME changed, a configuration folder
    // set in the tester's own environment could still decide the result.
    ScopedEnv h("HOME", home.string()), c("XDG_CONFIG_HOME", (home / "config").string());
    std::string note;
    // The configuration folder exists but holds no file yet, so this is the default.
    EXPECT_EQ(platform::screenshotFolder(note), (home / "Pictures" / "tam-adventure").string());
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the next call reads it.
    std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    // The same process asks again and must see the new file, so the answer cannot be remembered
    // from the first call.
    EXPECT_EQ(platform::screenshotFolder(note), (home / "Fotos" / "tam-adventure").string());
    EXPECT_EQ(note, "");
    fs::remove_all(home);
}

TEST(ScreenshotFolder, TheUserDirsFileIsReadWithinItsBound) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tam-userdirs-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "user-dirs.dirs").string();
    const std::string setting = "XDG_PICTURES_DIR=\"/srv/shots\"\n";
    const std::string filler = "# " + std::string(98, 'x') + "\n"; // 101 bytes
    // The setting stands at the very start, so it survives when the rest is cut off.
    std::string big = setting;
    // Ends at the first size of at least 71680 bytes, clearly past the bound of 65536.
    while (big.size() < 70 * 1024)
        big += filler;
    struct Case {
        const char* what;
        std::string text;   // written to the file; "/dev/zero" links it there instead
        std::string folder; // what the text read gives
        const char* note;   // the start of what is said; "" for nothing
    };
    // In the 1 MB row the setting comes after the bound, so no folder is found. The endless device
    // must give an error instead of reading on forever.
    const Case cases[] = {
        {"a short file", setting, "/srv/shots", ""},
        {"70 KB: the first 64 KB are read", big + setting, "/srv/shots", "'"},
        {"one line of 1 MB", std::string(1 << 20, 'x') + "\n" + setting, "", "'"},
        {"a device that never ends", "/dev/zero", "", "cannot read '"},
    };
    for (const Case& c : cases) {
        // The path still holds the previous row's file, and a symlink cannot be created over an
        // existing name.
        fs::remove(path);
        if (c.text == "/dev/zero")
            fs::create_symlink("/dev/zero", path);
        else
            std::ofstream(path, std::ios::binary) << c.text;
        std::string note;
        const std::string text = platform::readUserDirs(path, note);
        EXPECT_LE(text.size(), platform::kMaxUserDirsBytes) << c.what;
        EXPECT_EQ(platform::picturesDirFromUserDirs(text, "/home/p"), c.folder) << c.what;
        // An empty expected start matches whatever was said, so the next check is needed to prove
        // that nothing was.
        EXPECT_EQ(note.rfind(c.note, 0), 0u) << c.what << ": " << note;
        EXPECT_EQ(note.empty(), *c.note == '\0') << c.what << ": " << note;
        // Only the rows that pass the bound expect a note starting with a quote.
        if (*c.note == '\'') {
            EXPECT_NE(note.find("passes 64 KB; the rest is ignored"), std::string::npos) << note;
        }
    }
    fs::remove_all(dir);
}

TEST(ScreenshotFolder, F12MakesOnlyTheGamesFolderAndThePicturesFolderUnderAHome) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("tam-f12-" + std::to_string(getpid()));
    // Clears what an aborted run with the same process id may have left; a leftover "missing"
    // folder would turn the refusal into a success.
    fs::remove_all(home);
    // Here only the last folder has to be made, while the bare home below needs two levels.
    fs::create_directories(home / "has-pictures/Pictures");
    fs::create_directories(home / "bare");
    struct Case {
        fs::path folder;
        bool made;
        std::string why; // the end of the reason when not made
    };
    const Case cases[] = {
        {home / "has-pictures/Pictures/tam-adventure", true, ""},
        {home / "bare/Pictures/tam-adventure", true, ""},
        // A home that does not exist is not the game's to build.
        {home / "missing/Pictures/tam-adventure", false,
         "/missing does not exist, so " + (home / "missing/Pictures/tam-adventure").string() +
             " is not made"},
        {"", false, "HOME is not set"},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto made = platform::makeScreenshotFolder(c.folder.string(), why);
        EXPECT_EQ(made.has_value(), c.made) << c.folder << ": " << why;
        // Looks at the disk as well as the result, so a refusal that still made the folder would
        // fail.
        EXPECT_EQ(fs::is_directory(c.folder), c.made) << c.folder;
        // Only the end is compared, because the reason may begin with the temporary path. Rows
        // that succeed give an empty end, which matches anything.
        EXPECT_TRUE(why.ends_with(c.why)) << c.folder << ": " << why;
    }
    // A refusal must not leave parent folders behind either.
    EXPECT_FALSE(fs::exists(home / "missing"));
    fs::remove_all(home);
}

TEST(ScreenshotFolder, NamesComeFromTheLocalDateAndTime) {
    ScopedEnv tz("TZ", "UTC");
    // Makes the C library take up the changed TZ, so local time is UTC whatever the machine's own
    // zone.
    tzset();
    const std::time_t when = 1766565896; // 2025-12-24 08:44:56 UTC
    // The number 1 adds nothing to the name, while 3 adds "-3" before the extension.
    EXPECT_EQ(platform::screenshotName(when, 1), "tam-adventure-2025-12-24-08-44-56.png");
    EXPECT_EQ(platform::screenshotName(when, 3), "tam-adventure-2025-12-24-08-44-56-3.png");
}

} // namespace
