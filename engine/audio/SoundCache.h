// SoundCache: the game's sound files by asset name, loaded once. Effects are decoded whole
// into the device's format when first asked for; music is opened then and streamed by the
// mixer while it plays. A file that is missing or broken is reported once on stderr and
// stays silent: the caller gets null and plays nothing.
//
// Loading needs an open device (AudioEngine opens it); without one everything is null and
// nothing is read. clear() frees everything: the caller halts playback first.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct Mix_Chunk;
struct _Mix_Music; // SDL_mixer's Mix_Music

namespace eng {

class SoundCache {
public:
    static SoundCache& getInstance();

    Mix_Chunk* effect(std::string_view file);
    _Mix_Music* music(std::string_view file);
    void clear();
    std::size_t size() const { return effects_.size() + music_.size(); }
    ~SoundCache();

private:
    // Null entries remember files that could not be loaded, so they are tried only once.
    std::map<std::string, Mix_Chunk*, std::less<>> effects_;
    std::map<std::string, _Mix_Music*, std::less<>> music_;
};

} // namespace eng
