/*
 * Lays the command line's options over the stored settings and saves what the player changes.
 * kept_ is what the file should hold, seen_ what keep was last given, so repeated calls with the
 * same settings do nothing. With an empty path_ nothing is read or written.
 */
#include "platform/SettingsKeeper.h"

#include <cstdio>
#include <utility>

namespace platform {

SettingsKeeper SettingsKeeper::forRun(const Options& options) {
#ifdef __EMSCRIPTEN__
    const bool web = true;
#else
    const bool web = false;
#endif
    const bool scripted = options.headless || !options.input.empty() || options.monkey ||
                          options.frames || !options.dumps.empty() || !options.screenshots.empty();
    if (web || scripted)
        return SettingsKeeper(options);
    return SettingsKeeper(settingsPath(), options);
}

SettingsKeeper::SettingsKeeper(const Options& options)
    : seen_{options.mute, eng::AudioEngine::kDefaultVolume, options.fullscreen} {}

// kept_ is loaded from path_ and the later members use kept_, so they must be declared in that
// order.
SettingsKeeper::SettingsKeeper(std::string path, const Options& options)
    : path_(std::move(path)), kept_(path_.empty() ? Settings{} : loadSettings(path_)), seen_(kept_),
      forcedMute_(options.mute && !kept_.muted),
      forcedFullscreen_(options.fullscreen && !kept_.fullscreen) {
    seen_.muted = kept_.muted || options.mute;
    seen_.fullscreen = kept_.fullscreen || options.fullscreen;
}

void SettingsKeeper::keep(const Settings& now) {
    if (now == seen_)
        return;
    seen_ = now;
    // An option's value is not the player's: it stays out of the file until he changes it.
    forcedMute_ = forcedMute_ && now.muted;
    // With `no` in the file and fullscreen forced, muting saves only the mute; leaving fullscreen
    // clears the mark for good, and returning to it is then saved.
    forcedFullscreen_ = forcedFullscreen_ && now.fullscreen;
    Settings wanted = now;
    if (forcedMute_)
        wanted.muted = kept_.muted;
    if (forcedFullscreen_)
        wanted.fullscreen = kept_.fullscreen;
    if (path_.empty() || wanted == kept_)
        return;
    // Set before the write, so a failed save warns once and is not retried until another change.
    kept_ = wanted;
    if (std::string why; !saveSettings(path_, kept_, why))
        std::fprintf(stderr, "tam-adventure: cannot keep the settings (%s)\n", why.c_str());
}

} // namespace platform
