/*
 * Works out where a screenshot goes, makes that folder on demand and names the picture.
 * screenshotFolder takes the user-dirs text from readUserDirs, lets picturesDirFromUserDirs pick
 * the path out of it and falls back to Pictures under HOME. It creates nothing;
 * makeScreenshotFolder does, given the path it returned. Problems come back as text in `note` or
 * `why`.
 */
#include "platform/ScreenshotFolder.h"

#include "engine/core/Echo.h"
#include "engine/core/LineReader.h"
#include "engine/core/Log.h"
#include "platform/TextLines.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHome = "$HOME";

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string picturesDirFromUserDirs(std::string_view text, const std::string& home) {
    std::string found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trimLine(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A longer name such as XDG_PICTURES_DIRS gets past this test too, but its leftover `S`
        // fails the `=` test below.
        if (!line.starts_with(kKey))
            continue;
        line = trimLine(line.substr(kKey.size()));
        if (!line.starts_with('='))
            continue;
        line = trimLine(line.substr(1));
        // The file's own form: a double-quoted "$HOME/..." or absolute path.
        if (line.size() < 2 || line.front() != '"' || line.back() != '"')
            continue;
        std::string_view path = line.substr(1, line.size() - 2);
        // What follows $HOME must be a slash or nothing: "$HOME/Pics" is expanded, while
        // "$HOMER/Pics" fits neither branch and leaves an earlier assignment standing.
        if (path.starts_with(kHome) && (path.size() == kHome.size() || path[kHome.size()] == '/'))
            found = home.empty() ? "" : home + std::string(path.substr(kHome.size()));
        else if (path.starts_with('/'))
            found = std::string(path);
        // The last assignment wins, as the shell that reads the file would have it.
    }
    // A lone "/" is kept: stripped to nothing, it would read as no setting at all.
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    return found;
}

std::string readUserDirs(const std::string& path, std::string& note) {
    note.clear();
    eng::LineReader reader(kMaxUserDirsBytes);
    std::string why, line, text;
    if (!reader.open(path, why)) {
        // No file is the usual case: the default folder.
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            note = "cannot read " + eng::echoedPath(path) + ": " + why;
        return {};
    }
    // The line that takes the count past the cap is dropped whole, and the lines before it are
    // still returned, as they are after a read failure.
    for (;;) {
        const eng::LineReader::Result got = reader.next(line, why);
        if (got == eng::LineReader::Result::Line && reader.bytesRead() <= kMaxUserDirsBytes) {
            text += line + "\n";
            continue;
        }
        if (got == eng::LineReader::Result::Failed)
            note = "cannot read " + eng::echoedPath(path) + ": " + why;
        else if (got != eng::LineReader::Result::End)
            note = eng::echoedPath(path) + " passes 64 KB; the rest is ignored";
        return text;
    }
}

std::string screenshotFolder(std::string& note) {
    namespace fs = std::filesystem;
    const std::string home = env("HOME");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    std::string pictures;
    // readUserDirs clears it too, but is not called without a config folder, and an old note would
    // then linger.
    note.clear();
    if (!config.empty())
        pictures = picturesDirFromUserDirs(
            readUserDirs((fs::path(config) / "user-dirs.dirs").string(), note), home);
    // Without HOME, an absolute path from the user-dirs file can still give a folder.
    if (pictures.empty() && !home.empty())
        pictures = home + "/Pictures";
    return pictures.empty() ? "" : (fs::path(pictures) / "tam-adventure").string();
}

std::optional<std::string> makeScreenshotFolder(const std::string& folder, std::string& why) {
    namespace fs = std::filesystem;
    if (folder.empty()) {
        why = "HOME is not set";
        return std::nullopt;
    }
    // The game's own folder, and the pictures folder when only it is missing; never the home
    // or anything above it, which is not the game's to make.
    const fs::path own(folder);
    // Relies on `folder` having no trailing slash: /h/Pictures/tam-adventure gives /h/Pictures
    // here, and /h is what must exist already.
    const fs::path pictures = own.parent_path();
    std::error_code ec;
    if (!fs::is_directory(pictures.parent_path(), ec)) {
        why = eng::printable(pictures.parent_path().string()) + " does not exist, so " +
              eng::printable(folder) + " is not made";
        return std::nullopt;
    }
    // Outer folder first, since create_directory makes one level only.
    for (const fs::path& dir : {pictures, own}) {
        if (fs::is_directory(dir, ec))
            continue;
        // A false result without an error means the folder appeared since the check, which is
        // fine.
        if (!fs::create_directory(dir, ec) && ec) {
            why = eng::printable(dir.string()) + ": " + ec.message();
            return std::nullopt;
        }
    }
    return folder;
}

std::string screenshotName(std::time_t when, int n) {
    std::tm local{};
    localtime_r(&when, &local);
    // The stamp takes 19 characters with a four-digit year, plus the terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    return std::string("tam-adventure-") + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
}

} // namespace platform
