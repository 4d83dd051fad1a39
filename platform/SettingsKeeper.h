// SettingsKeeper: a window run's side of the kept settings (Settings.h). A player's run starts
// from the settings kept by the last one and writes them when one changes. An option on the
// command line (--mute, --fullscreen) holds for its run only: the kept value stays until the
// player changes that setting in the game. Runs that the replay tooling drives keep nothing,
// so that replays stay exact and no test or benchmark sees a player's settings.
#pragma once

#include "platform/CommandLine.h"
#include "platform/Settings.h"

#include <string>

namespace platform {

class SettingsKeeper {
public:
    // The keeper of a run of `options`: a player's window reads and writes the settings file;
    // headless runs, input scripts, the monkey, frame limits, dumps and screenshots neither
    // read nor write it (nor does the web page, whose settings are the page's own).
    static SettingsKeeper forRun(const Options& options);
    // A player's run on the file at `path` (empty: nowhere to keep them).
    SettingsKeeper(std::string path, const Options& options);

    // What the run starts with: the kept settings under the command line's options.
    const Settings& start() const { return seen_; }
    // The run's settings now; writes the file when a kept setting changed (one line on stderr
    // when it cannot). Cheap when nothing changed: the host calls it every turn.
    void keep(const Settings& now);
    bool keeps() const { return !path_.empty(); }

private:
    explicit SettingsKeeper(const Options& options); // keeps nothing

    std::string path_;              // empty: this run keeps nothing
    Settings kept_;                 // as the file holds them (the defaults when it held none)
    Settings seen_;                 // the run's settings when last seen
    bool forcedMute_ = false;       // muted by --mute, and the player has not unmuted since
    bool forcedFullscreen_ = false; // the same for --fullscreen
};

} // namespace platform
