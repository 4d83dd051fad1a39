/*
 * Works out where screenshots go and what they are called, without creating anything on disk.
 * screenshotFolder takes the pictures directory from the user-dirs.dirs file through
 * picturesDirFromUserDirs, falls back to Pictures under HOME, and is empty when neither can be
 * had. screenshotName builds the file name from local time and a counter.
 */
#include "platform/ScreenshotFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHome = "$HOME";

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string picturesDirFromUserDirs(std::string_view text, const std::string& home) {
    std::string found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.starts_with(kKey))
            continue;
        line = trim(line.substr(kKey.size()));
        // Also passes over longer names that begin with the key, such as XDG_PICTURES_DIR_OLD.
        if (!line.starts_with('='))
            continue;
        line = trim(line.substr(1));
        // The file's own form: a double-quoted "$HOME/..." or absolute path.
        if (line.size() < 2 || line.front() != '"' || line.back() != '"')
            continue;
        std::string_view path = line.substr(1, line.size() - 2);
        // $HOME counts only as a whole path component, so $HOMEWORK/x is ignored. With home
        // /home/u, $HOME/Art gives /home/u/Art; with an empty home the line clears any earlier
        // result.
        if (path.starts_with(kHome) && (path.size() == kHome.size() || path[kHome.size()] == '/'))
            found = home.empty() ? "" : home + std::string(path.substr(kHome.size()));
        else if (path.starts_with('/'))
            found = std::string(path);
        // The last assignment wins, as the shell that reads the file would have it.
    }
    // A lone slash stays, as it is the root directory.
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    return found;
}

std::string screenshotFolder() {
    namespace fs = std::filesystem;
    const std::string home = env("HOME");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    std::string pictures;
    if (!config.empty()) {
        std::ifstream in(fs::path(config) / "user-dirs.dirs");
        std::ostringstream text;
        // A file that cannot be opened leaves the text empty, so pictures stays empty and the
        // fallback below applies.
        text << in.rdbuf();
        pictures = picturesDirFromUserDirs(text.str(), home);
    }
    if (pictures.empty() && !home.empty())
        pictures = home + "/Pictures";
    return pictures.empty() ? "" : (fs::path(pictures) / "tam-adventure").string();
}

std::string screenshotName(std::time_t when, int n) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    // An n of 1 or less adds no suffix; 3 ends the name in -3.png, which tells apart pictures of
    // the same second.
    return std::string("tam-adventure-") + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
}

} // namespace platform
