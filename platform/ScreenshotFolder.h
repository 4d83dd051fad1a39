// ScreenshotFolder: where F12 saves, as a desktop keeps pictures: the pictures folder of the
// user-dirs file (XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/.config/user-dirs.dirs), else ~/Pictures; in a tam-adventure folder of its own, with a file
// name from the local date and time.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// XDG_PICTURES_DIR from the text of a user-dirs file: "$HOME/..." or an absolute path, with
// `home` put in; empty when the file does not set one the way that file format allows.
std::string picturesDirFromUserDirs(std::string_view userDirs, const std::string& home);
// The user-dirs file holds a few lines; more than this is no such file, and is not read further.
inline constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

// The text of the user-dirs file at `path`: its whole lines within kMaxUserDirsBytes. `note`
// says what was left out or why it could not be read (empty when the file is whole or absent).
std::string readUserDirs(const std::string& path, std::string& note);
// The folder for this user now (the environment and the user-dirs file); empty without a home.
// `note` as readUserDirs says it.
std::string screenshotFolder(std::string& note);
// Makes `folder` (screenshotFolder's) when it is missing: the game's own folder, and the
// pictures folder above it only when that one's parent exists. nullopt with `why` when the
// picture has nowhere to go.
std::optional<std::string> makeScreenshotFolder(const std::string& folder, std::string& why);
// "tam-adventure-YYYY-MM-DD-HH-MM-SS.png" in local time, "-N" before ".png" from the second.
std::string screenshotName(std::time_t when, int n);

} // namespace platform
