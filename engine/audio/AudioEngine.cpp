// AudioEngine: SDL_mixer behind the cue bookkeeping. See AudioEngine.h.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SoundCache.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include <fcntl.h>  // open() of /dev/null
#include <unistd.h> // dup(), dup2(): stderr held quiet while the output opens

namespace eng {

namespace {

constexpr int kRate = 44100;
// About 23 ms: short enough for a click to feel immediate, and the sound thread wakes only
// 43 times a second. A window on a machine without a sound card gets SDL's dummy output and
// keeps this buffer: a 256-frame one woke it 172 times a second.
constexpr int kBufferFrames = 1024;
// SDL's dummy output sleeps a buffer's length between mixes, and closing waits for it: a
// headless run, which asks for that output by name, keeps a short buffer to end quickly.
constexpr int kDummyBufferFrames = 256;
constexpr int kMusicFadeMs = 250;  // a loop fades out before the next one starts
constexpr int kMusicPercent = 60;  // music sits under the effects
constexpr int kDuckedPercent = 25; // and further under a jingle
constexpr int kFramesPerSecond = 60;

// Holds stderr on /dev/null for its lifetime. The sound libraries under SDL print their own
// lines when there is no sound card (ALSA prints eight); ours says it once, from SDL's error.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// Pauses or resumes SDL's calls into the mixer. SDL_mixer 2.6 does not say which device it
// opened; it is the only one this process has open (the legacy one is id 1, the others follow).
void pauseMixer(bool pause) {
    constexpr SDL_AudioDeviceID kLastSearched = 64;
    for (SDL_AudioDeviceID id = 1; id <= kLastSearched; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
            SDL_PauseAudioDevice(id, pause ? 1 : 0);
            return;
        }
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

bool AudioEngine::openDevice(const char* driver) {
    if (device_)
        return true;
    if (driver)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    std::string error;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else {
            // Ogg for the music; the effects are plain WAV, which needs no decoder.
            Mix_Init(MIX_INIT_OGG);
            const bool dummy = driver && std::string_view(driver) == "dummy";
            if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, dummy ? kDummyBufferFrames : kBufferFrames) !=
                0) {
                error = Mix_GetError();
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!error.empty()) {
        logLine("sound", "no sound output (%s); the game plays silent", error.c_str());
        return false;
    }
    Mix_AllocateChannels(kChannels);
    device_ = true;
    loadPreloads();
    channelCue_.fill(nullptr);
    applyVolumes(); // pauses the mixer at once if nothing can be heard
    if (holds_)
        Mix_Pause(-1);
    musicWaiting_ = music_ != nullptr;
    startWaitingMusic();
    return true;
}

void AudioEngine::closeDevice() {
    if (!device_)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    SoundCache::getInstance().clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = false;
    silenced_ = false;
    channelCue_.fill(nullptr);
}

void AudioEngine::preload(std::span<const SoundCue* const> cues) {
    preloads_ = cues;
    loadPreloads();
}

void AudioEngine::loadPreloads() {
    if (!device_)
        return;
    for (const SoundCue* cue : preloads_)
        SoundCache::getInstance().effect(cue->file);
}

int AudioEngine::playingVoices(const SoundCue& cue) const {
    int voices = 0;
    for (int channel = 0; channel < kChannels; ++channel)
        if (channelCue_[channel] && channelCue_[channel]->name == cue.name && Mix_Playing(channel))
            ++voices;
    return voices;
}

void AudioEngine::playEffect(const SoundCue& cue) {
    if (isHeld(Hold::Background))
        return;
    for (std::size_t i = 0; i < cueCount_; ++i)
        if (cues_[i]->name == cue.name)
            return; // once a frame: two starts at the same instant only sound louder
    if (cueCount_ < cues_.size())
        cues_[cueCount_++] = &cue;
    if (!device_ || silent() || playingVoices(cue) >= cue.voices)
        return;
    Mix_Chunk* chunk = SoundCache::getInstance().effect(cue.file);
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels)
        return; // every channel busy: this one is dropped
    channelCue_[channel] = &cue;
    if (cue.ducksMusic) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        const int bytesPerSecond = rate * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
        if (bytesPerSecond > 0)
            duckFrames_ = std::max<int>(
                duckFrames_,
                int(std::int64_t(chunk->alen) * kFramesPerSecond / bytesPerSecond) + 1);
        applyVolumes();
    }
}

void AudioEngine::playMusic(const MusicLoop& loop) {
    if (music_ && music_->name == loop.name)
        return;
    music_ = &loop;
    musicWaiting_ = true;
    if (device_ && Mix_PlayingMusic())
        Mix_FadeOutMusic(kMusicFadeMs);
    startWaitingMusic();
}

void AudioEngine::stopMusic() {
    music_ = nullptr;
    musicWaiting_ = false;
    if (device_)
        Mix_FadeOutMusic(kMusicFadeMs);
}

void AudioEngine::startWaitingMusic() {
    if (!device_ || !musicWaiting_ || !music_ || (!silent() && Mix_PlayingMusic()))
        return;
    musicWaiting_ = false;
    musicFrames_ = 0;
    startMusicAt(0);
}

void AudioEngine::startMusicAt(double seconds) {
    if (silent())
        return; // it starts where it would be once it can be heard
    if (Mix_Music* music = SoundCache::getInstance().music(music_->file)) {
        const double length = Mix_MusicDuration(music);
        Mix_FadeInMusicPos(music, -1, kMusicFadeMs / 2,
                           length > 0 ? std::fmod(seconds, length) : 0.0);
        if (holds_)
            Mix_PauseMusic();
    }
}

void AudioEngine::updateSilence() {
    if (!device_ || silent() == silenced_)
        return;
    silenced_ = silent();
    if (silenced_) {
        // Nothing can be heard: no voice goes on, no music is decoded, and the mixer stops
        // (SDL then feeds the output silence without calling it).
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        channelCue_.fill(nullptr);
        pauseMixer(true);
        return;
    }
    pauseMixer(false);
    // The music comes back where it would have been had it played all along.
    if (music_ && !musicWaiting_)
        startMusicAt(double(musicFrames_) / kFramesPerSecond);
    else
        startWaitingMusic();
}

void AudioEngine::setMuted(bool muted) {
    muted_ = muted;
    applyVolumes();
}

void AudioEngine::setVolume(int volume) {
    volume_ = std::clamp(volume, 0, kMaxVolume);
    applyVolumes();
}

bool AudioEngine::handleKey(KeyCode key) {
    if (key == KeyCode::M || key == KeyCode::Minus || key == KeyCode::Equals)
        ++soundKeys_;
    switch (key) {
    case KeyCode::M:
        setMuted(!muted_);
        return true;
    case KeyCode::Minus:
        muted_ = false;
        setVolume(volume_ - 1);
        return true;
    case KeyCode::Equals:
        muted_ = false;
        setVolume(volume_ + 1);
        return true;
    default:
        return false;
    }
}

void AudioEngine::applyVolumes() {
    if (!device_)
        return;
    updateSilence();
    const int effects = muted_ ? 0 : volume_ * MIX_MAX_VOLUME / kMaxVolume;
    Mix_Volume(-1, effects);
    Mix_VolumeMusic(effects * (duckFrames_ > 0 ? kDuckedPercent : kMusicPercent) / 100);
}

void AudioEngine::setHold(Hold hold, bool on) {
    const int before = holds_;
    holds_ = on ? holds_ | int(hold) : holds_ & ~int(hold);
    if (!device_ || bool(before) == bool(holds_))
        return;
    if (holds_) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void AudioEngine::beginFrame() {
    cueCount_ = 0;
    if (holds_)
        return; // a held jingle keeps the music down until it has played out
    if (duckFrames_ > 0 && --duckFrames_ == 0)
        applyVolumes();
    if (music_ && !musicWaiting_)
        ++musicFrames_;
    startWaitingMusic();
}

void AudioEngine::reset() {
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    setHold(Hold::Paused, false);
    setHold(Hold::Background, false);
    music_ = nullptr;
    musicWaiting_ = false;
    duckFrames_ = 0;
    cueCount_ = 0;
    channelCue_.fill(nullptr);
    applyVolumes();
}

void AudioEngine::releaseSounds() {
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    SoundCache::getInstance().clear();
    music_ = nullptr;
    musicWaiting_ = false;
    channelCue_.fill(nullptr);
}

} // namespace eng
