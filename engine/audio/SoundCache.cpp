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

} // namespace

SoundCache& SoundCache::getInstance() {
    static SoundCache instance;
    return instance;
}

SoundCache::~SoundCache() {
    clear();
}

Mix_Chunk* SoundCache::effect(std::string_view file) {
    if (auto found = effects_.find(file); found != effects_.end())
        return found->second;
    if (!deviceOpen())
        return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (std::optional<std::string> path = pathOf(file, "sound")) {
        chunk = Mix_LoadWAV(path->c_str());
        if (!chunk)
            logOnce("assets", "sound\n" + std::string(file), "cannot load sound '%s': %s",
                    std::string(file).c_str(), Mix_GetError());
    }
    effects_.emplace(std::string(file), chunk);
    return chunk;
}

_Mix_Music* SoundCache::music(std::string_view file) {
    if (auto found = music_.find(file); found != music_.end())
        return found->second;
    if (!deviceOpen())
        return nullptr;
    Mix_Music* music = nullptr;
    if (std::optional<std::string> path = pathOf(file, "music")) {
        music = Mix_LoadMUS(path->c_str());
        if (!music)
            logOnce("assets", "music\n" + std::string(file), "cannot load music '%s': %s",
                    std::string(file).c_str(), Mix_GetError());
    }
    music_.emplace(std::string(file), music);
    return music;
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
