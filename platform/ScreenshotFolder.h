// ScreenshotFolder: where F12 saves, as a desktop keeps pictures: the pictures folder of the
// user-dirs file (XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/.config/user-dirs.dirs), else ~/Pictures; in a tam-adventure folder of its own, with a file
// name from the local date and time.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace platform {

// XDG_PICTURES_DIR from the text of a user-dirs file: "$HOME/..." or an absolute path, with
// `home` put in; empty when the file does not set one the way that file format allows.
std::string picturesDirFromUserDirs(std::string_view userDirs, const std::string& home);
// The folder for this user now (the environment and the user-dirs file); empty without a home.
std::string screenshotFolder();
// "tam-adventure-YYYY-MM-DD-HH-MM-SS.png" in local time, "-N" before ".png" from the second.
std::string screenshotName(std::time_t when, int n);

} // namespace platform
