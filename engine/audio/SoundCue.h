// SoundCue and MusicLoop: how the game names its sounds. The game keeps them in constexpr
// tables and hands them to AudioEngine; the engine plays the files and reports the cues by
// name (the dump lists them), so the game never reaches the sound device.
#pragma once

#include <string_view>

namespace eng {

struct SoundCue {
    std::string_view name; // what the dump lists, e.g. "enemyHit"
    std::string_view file; // asset name of a .wav
    // At most this many of this cue sound at once; one more is dropped, so a burst of hits
    // stays a handful of voices.
    int voices = 2;
    bool ducksMusic = false; // the music drops under it while it plays (the jingles)
};

struct MusicLoop {
    std::string_view name; // what the dump shows as "music"
    std::string_view file; // asset name of an .ogg that loops end to start
};

} // namespace eng
