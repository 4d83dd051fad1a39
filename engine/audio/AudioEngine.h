// AudioEngine: plays the game's sound cues and music through SDL_mixer, and keeps a record of
// them for the dumps. The game only names cues (SoundCue.h); the hosts open the device; the
// director tells it about frames, pauses and the sound keys.
//
// Bookkeeping runs with or without a device, so that a headless run reports the same cues as
// a window would: the cues started in the current frame (each cue once per frame, however
// often it was asked for) and the music loop playing. Only the sound itself needs the device.
//
// Promises:
//  - Playing a cue whose file is loaded allocates nothing; the audio thread is never waited
//    for beyond SDL's brief lock of its mixing state.
//  - A missing or broken file is one stderr line (SoundCache) and silence, never a crash.
//  - Pausing the director pauses what is sounding (music included); cues started during the
//    pause still play, so the overlays' buttons click. The background holds everything and
//    drops new cues. Letting go brings back what was held.
//  - M mutes and unmutes, minus and equals step the volume (a volume step also unmutes).
//  - While nothing can be heard (muted or volume 0) the mixer is paused and the music not
//    decoded; the cues are still listed. Sound comes back with the music where it would be.
#pragma once

#include "engine/audio/SoundCue.h"
#include "engine/input/Keyboard.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace eng {

class AudioEngine {
public:
    static constexpr int kMaxVolume = 10;
    static constexpr int kDefaultVolume = 7;
    static constexpr std::size_t kMaxCuesPerFrame =
        16; // more distinct cues in one frame are not listed

    static AudioEngine& getInstance();

    // --- the device (hosts) ----------------------------------------------------------------
    // Opens the sound output through SDL's `driver` (null: the system's own; "dummy" mixes
    // into nothing). False, with one line on stderr, when there is none: the game stays silent.
    // A music loop asked for before the device opened starts now.
    bool openDevice(const char* driver = nullptr);
    // Stops everything, frees the loaded sounds and closes the output.
    void closeDevice();
    bool hasDevice() const { return device_; }

    // --- the game --------------------------------------------------------------------------
    // Loads the files of `cues` (static data of the game) now, or when the device opens, so
    // that no cue has to load while the game plays.
    void preload(std::span<const SoundCue* const> cues);
    void playEffect(const SoundCue& cue);
    // Loops `loop` from its start, fading out the one before; nothing when it plays already.
    void playMusic(const MusicLoop& loop);
    void stopMusic();
    // The loop playing, or null.
    const MusicLoop* getMusic() const { return music_; }

    // --- the player ------------------------------------------------------------------------
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }
    // 0 (silent) to kMaxVolume.
    void setVolume(int volume);
    int getVolume() const { return volume_; }
    // M toggles mute, Minus and Equals step the volume; false for any other key.
    bool handleKey(KeyCode key);
    // Sound keys taken so far: the hosts show the sound's level when it moves.
    std::uint64_t getSoundKeyCount() const { return soundKeys_; }

    // --- what holds the sound (the director) -----------------------------------------------
    enum class Hold { Paused = 1, Background = 2 };
    void setHold(Hold hold, bool on);
    bool isHeld(Hold hold) const { return holds_ & int(hold); }

    // --- frames ----------------------------------------------------------------------------
    // Starts a frame: forgets the last frame's cues, lets ducking run out and starts a music
    // loop that waited for the one before to fade.
    void beginFrame();
    // The cues started in this frame, in order, each once.
    std::size_t getCueCount() const { return cueCount_; }
    const SoundCue& getCue(std::size_t i) const { return *cues_[i]; }

    // Stops all sound and forgets the music, the cues, the holds and the ducking; mute and
    // volume stay (they are the player's). For a new session.
    void reset();
    // Stops all sound and frees every loaded file (the asset caches are being emptied); the
    // music loop playing is forgotten.
    void releaseSounds();

private:
    AudioEngine() = default;
    void applyVolumes();
    bool silent() const { return muted_ || volume_ == 0; }
    // Pauses or resumes the mixer as silent() says.
    void updateSilence();
    void startMusicAt(double seconds);
    void startWaitingMusic();
    void loadPreloads();
    int playingVoices(const SoundCue& cue) const;

    static constexpr int kChannels = 16;
    bool device_ = false;
    bool muted_ = false;
    int volume_ = kDefaultVolume;
    std::uint64_t soundKeys_ = 0;
    int holds_ = 0; // Hold bits
    std::span<const SoundCue* const> preloads_;
    const MusicLoop* music_ = nullptr;
    bool musicWaiting_ = false; // music_ starts once the last loop has faded out
    int duckFrames_ = 0;        // frames left with the music ducked
    long musicFrames_ = 0;      // unheld frames since music_ started, heard or not
    bool silenced_ = false;     // the device's mixer is paused for silence
    std::array<const SoundCue*, kMaxCuesPerFrame> cues_{};
    std::size_t cueCount_ = 0;
    std::array<const SoundCue*, kChannels> channelCue_{}; // what each mixer channel last played
};

} // namespace eng
