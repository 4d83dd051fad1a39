/*
 * Turns the settings into text and back, and loads and saves them as a small file. The table
 * kFields drives both directions: formatSettings walks it to write, and parseSettings looks names
 * up in it. Parsing is all or nothing, so one bad line rejects the whole text. loadSettings vets
 * the file's type and size before parsing and answers a file it cannot use with a warning and the
 * defaults, while saveSettings reports its failure to the caller.
 */
#include "platform/Settings.h"

#include "engine/core/Echo.h"
#include "engine/core/OutputFile.h"
#include "platform/TextLines.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace platform {
namespace {

namespace fs = std::filesystem;

// One line of the file: a yes/no flag or a number in a range.
struct Field {
    const char* name;
    // Each row sets one of `flag` and `number` and leaves the other null. The code tests `flag`
    // alone, so a row with neither would go through a null member pointer.
    bool Settings::*flag;
    int Settings::*number;
    int most;
};
// A new setting needs a row here; writing, parsing and the check for repeats follow from it.
constexpr Field kFields[] = {
    {"mute", &Settings::muted, nullptr, 0},
    {"volume", nullptr, &Settings::volume, eng::AudioEngine::kMaxVolume},
    {"fullscreen", &Settings::fullscreen, nullptr, 0},
};

// Kept by hand: the names and the volume range here do not follow kFields. Each line needs its
// `#`, or parseSettings would refuse the file.
constexpr std::string_view kHeader =
    "# tam-adventure's settings, written when one changes in the game. mute and fullscreen:\n"
    "# yes or no; volume: 0 to 10.\n";

// Sets `field` of `settings` from `value`; false when the value is not one it takes.
bool setField(const Field& field, std::string_view value, Settings& settings) {
    if (field.flag) {
        // Matched exactly, so `Yes` or `1` is refused.
        if (value != "yes" && value != "no")
            return false;
        settings.*field.flag = value == "yes";
        return true;
    }
    int number = -1;
    // The whole value must be digits in range: `7x` stops short of the end, `+7` and an empty
    // value do not parse, and a number too big for an int gives an error.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < 0 ||
        number > field.most)
        return false;
    settings.*field.number = number;
    return true;
}

void warn(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "tam-adventure: %s: %s; using the default settings\n", path.c_str(),
                 why.c_str());
}

// An absolute folder from the environment variable, else HOME's `fallback`; empty when neither.
fs::path baseFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && *value == '/')
        return value; // the XDG rule: a relative path is ignored
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / fallback;
    return {};
}

} // namespace

// Numbers are written unchecked; one outside 0 to `most` would make parseSettings refuse the whole
// file at the next load.
std::string formatSettings(const Settings& settings) {
    std::string text(kHeader);
    for (const Field& field : kFields) {
        text += std::string(field.name) + " = ";
        text += field.flag ? (settings.*field.flag ? "yes" : "no")
                           : std::to_string(settings.*field.number);
        text += '\n';
    }
    return text;
}

std::optional<Settings> parseSettings(std::string_view text, std::string& why) {
    Settings settings;
    // Runs parallel to kFields, one entry a row.
    bool seen[std::size(kFields)] = {};
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimLine(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Only a leading `#` makes a comment; after a value it is part of the value, and `mute =
        // yes # quiet` is refused.
        if (line.empty() || line.front() == '#')
            continue;
        const std::string at = "line " + std::to_string(number);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            why = at + " is not 'name = value'";
            return std::nullopt;
        }
        const std::string_view name = trimLine(line.substr(0, equals));
        const std::string_view value = trimLine(line.substr(equals + 1));
        std::size_t i = 0;
        while (i < std::size(kFields) && name != kFields[i].name)
            ++i;
        if (i == std::size(kFields)) {
            why = at + " names no setting (" + eng::echoed(name) + ")";
            return std::nullopt;
        }
        if (seen[i]) {
            why = at + " sets " + kFields[i].name + " again";
            return std::nullopt;
        }
        seen[i] = true;
        if (!setField(kFields[i], value, settings)) {
            why = at + ": " + kFields[i].name + " is " +
                  (kFields[i].flag ? "yes or no" : "0 to " + std::to_string(kFields[i].most));
            return std::nullopt;
        }
    }
    return settings;
}

std::string settingsPath() {
    const fs::path base = baseFolder("XDG_CONFIG_HOME", ".config");
    return base.empty() ? "" : (base / "tam-adventure" / "settings.txt").string();
}

Settings loadSettings(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before `ec`, which a missing file may set as well; the other way round, a first run
    // would print a warning.
    if (status.type() == fs::file_type::not_found)
        return {}; // the first run
    // Checked before opening, because opening a pipe to read could wait for a writer.
    if (ec || status.type() != fs::file_type::regular) {
        warn(path, ec ? ec.message() : "not a file");
        return {};
    }
    // C's files, not streams: streams bring the whole of the C++ locales into the web build.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
    // One byte over the cap: a file of 4096 bytes is accepted, and a 4097th byte shows it is too
    // large without reading the rest.
    std::string text(kMaxSettingsBytes + 1, '\0');
    const std::size_t got = in ? std::fread(text.data(), 1, text.size(), in.get()) : 0;
    if (!in || std::ferror(in.get())) {
        warn(path, "cannot be read");
        return {};
    }
    text.resize(got);
    std::string why;
    if (text.size() > kMaxSettingsBytes)
        why = "larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
    else if (text.find('\0') != std::string::npos)
        why = "not text";
    else if (std::optional<Settings> settings = parseSettings(text, why))
        return *settings;
    // Reached with `why` filled in by one of the branches above or by parseSettings.
    warn(path, why);
    return {};
}

bool saveSettings(const std::string& path, const Settings& settings, std::string& why) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    // The result is ignored and `ec` tested, since false also means that the folder was already
    // there.
    if (fs::create_directories(folder, ec); ec) {
        why = folder.string() + ": " + ec.message();
        return false;
    }
    // Only a file is replaced: writing into a device or a pipe found there could block.
    if (const fs::file_status status = fs::status(path, ec);
        status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular) {
        // A status that cannot be read ends here too, its type being neither of the two.
        why = path + ": not a file";
        return false;
    }
    if (!eng::writeWholeFile(path, formatSettings(settings), why)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

} // namespace platform
