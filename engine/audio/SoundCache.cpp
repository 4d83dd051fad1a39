#include "engine/audio/SoundCache.h"

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

#include <SDL_mixer.h>

namespace eng {

namespace {

// The full path of a file that exists, or null after one line saying why not.
std::optional<std::string> pathOf(std::string_view file, const char* what) {
    const std::string name(file);
    std::optional<std::string> path = FileSystem::getInstance().fullPathFor(name);
    if (!path)
        logOnce("assets", std::string(what) + "\n" + name, "cannot load %s '%s': %s", what,
                name.c_str(), FileSystem::getInstance().whyNotRead(name));
    return path;
}

bool deviceOpen() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

// The cached entry of `file`, loaded by `load(path)` on the first ask; `what` names the kind
// in the one line that a missing or broken file gets.
template <class T, class Load>
T* cached(std::map<std::string, T*, std::less<>>& cache, std::string_view file, const char* what,
          Load load) {
    if (auto found = cache.find(file); found != cache.end())
        return found->second;
    if (!deviceOpen())
        return nullptr;
    T* loaded = nullptr;
    if (std::optional<std::string> path = pathOf(file, what)) {
        loaded = load(path->c_str());
        if (!loaded)
            logOnce("assets", std::string(what) + "\n" + std::string(file),
                    "cannot load %s '%s': %s", what, std::string(file).c_str(), Mix_GetError());
    }
    cache.emplace(std::string(file), loaded);
    return loaded;
}

} // namespace

SoundCache& SoundCache::getInstance() {
    static SoundCache instance;
    return instance;
}

SoundCache::~SoundCache() {
    clear();
}

Mix_Chunk* SoundCache::effect(std::string_view file) {
    return cached(effects_, file, "sound", [](const char* path) { return Mix_LoadWAV(path); });
}

_Mix_Music* SoundCache::music(std::string_view file) {
    return cached(music_, file, "music", [](const char* path) { return Mix_LoadMUS(path); });
}

void SoundCache::clear() {
    for (auto& [name, chunk] : effects_)
        if (chunk)
            Mix_FreeChunk(chunk);
    for (auto& [name, music] : music_)
        if (music)
            Mix_FreeMusic(music);
    effects_.clear();
    music_.clear();
}

} // namespace eng
