// Settings: what the desktop game keeps between runs (mute, volume, fullscreen), as a small
// text file a person can read and edit, in $XDG_CONFIG_HOME/tam-adventure/settings.txt (else
// ~/.config/tam-adventure/). Read with a size cap; a file that is not ours, is damaged or
// cannot be read is one line on stderr and the defaults. Written whole through a temporary
// file renamed over the old one (eng::writeWholeFile), so a crash or a full disk never leaves
// half a file.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Settings {
    bool muted = false;
    int volume = eng::AudioEngine::kDefaultVolume; // 0 to AudioEngine::kMaxVolume
    bool fullscreen = false;

    bool operator==(const Settings&) const = default;
};

// Larger files are not ours.
constexpr std::size_t kMaxSettingsBytes = 4096;

// The file's text: a comment line, then one `name = value` line a setting.
std::string formatSettings(const Settings& settings);
// The settings in `text`; nullopt with the reason (naming the line) in `why` when it is not
// a settings file. Comments, blank lines and missing names are fine (a missing one keeps its
// default); an unknown name, a repeated one or a bad value is not.
std::optional<Settings> parseSettings(std::string_view text, std::string& why);

// $XDG_CONFIG_HOME/tam-adventure/settings.txt, else ~/.config/...; empty without a home.
std::string settingsPath();
// The file's settings; the defaults when there is none, and also (with one line on stderr)
// when it cannot be read or is not a settings file.
Settings loadSettings(const std::string& path);
// Writes the settings atomically, making the folder when needed; false with the reason.
bool saveSettings(const std::string& path, const Settings& settings, std::string& why);

} // namespace platform
