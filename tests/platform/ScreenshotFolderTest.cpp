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
        const char* folder;
    };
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
    const fs::path home = fs::temp_directory_path() / ("tam-shots-" + std::to_string(getpid()));
    fs::create_directories(home / "config");
    ScopedEnv h("HOME", home.string()), c("XDG_CONFIG_HOME", (home / "config").string());
    EXPECT_EQ(platform::screenshotFolder(), (home / "Pictures" / "tam-adventure").string());
    std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    EXPECT_EQ(platform::screenshotFolder(), (home / "Fotos" / "tam-adventure").string());
    fs::remove_all(home);
}

TEST(ScreenshotFolder, NamesComeFromTheLocalDateAndTime) {
    ScopedEnv tz("TZ", "UTC");
    tzset();
    const std::time_t when = 1766565896; // 2025-12-24 08:44:56 UTC
    EXPECT_EQ(platform::screenshotName(when, 1), "tam-adventure-2025-12-24-08-44-56.png");
    EXPECT_EQ(platform::screenshotName(when, 3), "tam-adventure-2025-12-24-08-44-56-3.png");
}

} // namespace
