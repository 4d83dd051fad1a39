// AudioEngine and SoundCache: the record of cues and music with and without a device, the
// mixer's voices, pauses and the background on SDL's dummy output, the player's keys, and
// missing or broken files.
#include "engine_assets/AssetFolder.h"

#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundCache.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using eng::AudioEngine;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The number is how many voices a cue may have at once: asked for in four frames, click ends up on
// two channels and boom on one. Only the fanfare sets the last field, and it is the cue that ducks
// the music.
constexpr eng::SoundCue kClick{"click", "click.wav", 2};
constexpr eng::SoundCue kBoom{"boom", "boom.wav", 1};
constexpr eng::SoundCue kFanfare{"fanfare", "fanfare.wav", 1, true};
// SetUp writes no file of this name, so loading it fails as not found, while broken.wav exists but
// holds no sound.
constexpr eng::SoundCue kMissing{"missing", "nothere.wav", 1};
constexpr eng::SoundCue kBroken{"broken", "broken.wav", 1};
constexpr eng::MusicLoop kTheme{"theme", "theme.ogg"};
constexpr eng::MusicLoop kOther{"other", "other.ogg"};

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::vector<std::uint8_t> wavBytes(double seconds) {
    const int rate = 22050;
    // The fraction is cut off: half a second gives 11025 samples, two seconds 44100.
    const auto samples = std::uint32_t(seconds * rate);
    std::vector<std::uint8_t> out;
    // WAV numbers are little-endian, so the lowest byte goes out first whatever the machine's own
    // order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and length field, 8 bytes of the 44-byte header, hence
    // 36 plus two bytes per sample.
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1);
    u32(rate);
    // Bytes per second: one channel of two-byte samples. It has to agree with the rate, the block
    // size of 2 and the 16 bits written around it.
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    // The sign changes every 50 samples, so one wave takes 100 samples, about 220 Hz at this rate.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(std::uint16_t((i / 50) % 2 ? 1000 : -1000));
    return out;
}

// The names of the cues asked for since the last beginFrame, in order. It reads the engine's
// record and not the mixer, so it works without a device.
std::vector<std::string> cues() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < AudioEngine::getInstance().getCueCount(); ++i)
        names.emplace_back(AudioEngine::getInstance().getCue(i).name);
    return names;
}

// The status of the one sound output open (SDL_mixer's).
SDL_AudioStatus outputStatus() {
    // SDL numbers open devices from 1 and reports an id that is not open as stopped. An open
    // device is playing or paused, so the first other answer belongs to the mixer's output.
    for (SDL_AudioDeviceID id = 1; id <= 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
            return SDL_GetAudioDeviceStatus(id);
    return SDL_AUDIO_STOPPED;
}

int channelsPlaying() {
    // Mix_Playing counts paused channels as playing, so they are taken off to leave those that can
    // be heard.
    return Mix_Playing(-1) - Mix_Paused(-1);
}

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        folder.write("click.wav", wavBytes(2));
        folder.write("boom.wav", wavBytes(2));
        folder.write("fanfare.wav", wavBytes(0.5));
        // The length is given because the text holds zero bytes, where a string built from the
        // bare literal would end. The RIFF and WAVE tags are there, but no format or data follows.
        folder.write("broken.wav", std::string("RIFF\x10\0\0\0WAVEnot a sound at all", 28));
        // A real loop of the game's own, so that the music decoder runs too.
        const std::filesystem::path loop = std::filesystem::path(TAM_ASSET_DIR) / "boss.ogg";
        // Both loops have the same contents, so tests tell them apart by name and by cue object.
        // copy_file throws if the target exists, so the folder must be fresh for each test.
        std::filesystem::copy_file(loop, folder.root() / "theme.ogg");
        std::filesystem::copy_file(loop, folder.root() / "other.ogg");
    }
    // The engine is one object shared by all tests, so the device, the mute and the volume are put
    // back here; otherwise the next test would start with whatever this one left.
    void TearDown() override {
        AudioEngine& audio = AudioEngine::getInstance();
        audio.closeDevice();
        audio.setMuted(false);
        audio.setVolume(AudioEngine::kDefaultVolume);
        eng::Director::getInstance()->reset();
    }
    bool openDummy() { return AudioEngine::getInstance().openDevice("dummy"); }

    tamtest::AssetFolder folder;
};

TEST_F(Audio, WithoutADeviceTheRecordIsKeptAndNothingIsRead) {
    AudioEngine& audio = AudioEngine::getInstance();
    ASSERT_FALSE(audio.hasDevice());
    audio.beginFrame();
    audio.playEffect(kClick);
    audio.playEffect(kBoom);
    audio.playEffect(kClick); // the same cue twice in a frame starts once
    audio.playEffect(kMissing);
    EXPECT_EQ(cues(), (std::vector<std::string>{"click", "boom", "missing"}));
    // Without a device even the missing file goes unnoticed: the cue is listed, but the cache is
    // never asked to load it.
    EXPECT_EQ(eng::SoundCache::getInstance().size(), 0u);

    audio.playMusic(kTheme);
    audio.beginFrame();
    EXPECT_TRUE(cues().empty());
    // beginFrame empties the list of cues but leaves the music. The engine hands back the address
    // of the loop it was given, so a MusicLoop must live as long as it is the current one.
    EXPECT_EQ(audio.getMusic(), &kTheme);
    audio.playMusic(kTheme);
    audio.playMusic(kOther);
    EXPECT_EQ(audio.getMusic(), &kOther);
    audio.stopMusic();
    EXPECT_EQ(audio.getMusic(), nullptr);
}

TEST_F(Audio, CuesPlayWithinTheirVoicesAndTheFilesLoadOnce) {
    ASSERT_TRUE(openDummy());
    AudioEngine& audio = AudioEngine::getInstance();
    for (int frame = 0; frame < 4; ++frame) {
        audio.beginFrame();
        audio.playEffect(kClick); // two voices
        audio.playEffect(kBoom);  // one
    }
    // Two clicks and one boom. The files last two seconds and the four frames pass without
    // waiting, so the first sounds are still playing when the later ones ask for a voice.
    EXPECT_EQ(channelsPlaying(), 3);
    EXPECT_EQ(cues(), (std::vector<std::string>{"click", "boom"})); // asked for, heard or not
    EXPECT_EQ(eng::SoundCache::getInstance().size(), 2u);

    // The music asked for before the device opened starts with it.
    audio.closeDevice();
    audio.playMusic(kTheme);
    ASSERT_TRUE(openDummy());
    EXPECT_TRUE(Mix_PlayingMusic());

    // Emptying the asset caches stops and frees everything.
    eng::clearAssetCaches();
    EXPECT_EQ(channelsPlaying(), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(audio.getMusic(), nullptr);
    EXPECT_EQ(eng::SoundCache::getInstance().size(), 0u);
}

TEST_F(Audio, AMissingOrBrokenFileIsOneLineAndSilence) {
    ASSERT_TRUE(openDummy());
    AudioEngine& audio = AudioEngine::getInstance();
    const eng::MusicLoop none{"none", "nothere.ogg"};
    const eng::MusicLoop garbled{"garbled", "garbled.ogg"};
    folder.write("garbled.ogg", std::string("OggS\0\2") + std::string(300, '\x7f'));
    // Capturing starts before the first load and ends before the checks, so the text holds just
    // the loading messages and the checks can still print theirs.
    CaptureStderr();
    // Nothing plays before the theme, so each loop is opened as soon as it is asked for.
    for (const eng::MusicLoop* loop : {&none, &garbled, &none, &kTheme}) {
        audio.beginFrame();
        audio.playEffect(kMissing);
        audio.playEffect(kBroken);
        audio.playMusic(*loop);
    }
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(channelsPlaying(), 0);
    EXPECT_NE(err.find("assets: cannot load sound 'nothere.wav': not found"), std::string::npos)
        << err;
    EXPECT_NE(err.find("cannot load sound 'broken.wav'"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot load music 'nothere.ogg': not found"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot load music 'garbled.ogg'"), std::string::npos) << err;
    // Two sounds and two loops fail, and each is reported once, although the sounds are asked for
    // four times and one of the loops twice.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
    EXPECT_EQ(audio.getMusic(), &kTheme) << "the record follows the game, heard or not";
}

TEST_F(Audio, PausesHoldTheSoundAndTheBackgroundDropsNewCues) {
    ASSERT_TRUE(openDummy());
    AudioEngine& audio = AudioEngine::getInstance();
    eng::Director* director = eng::Director::getInstance();
    audio.playMusic(kTheme);
    audio.playEffect(kBoom);
    ASSERT_EQ(channelsPlaying(), 1);

    director->pause();
    EXPECT_EQ(channelsPlaying(), 0);
    EXPECT_TRUE(Mix_PausedMusic());
    audio.beginFrame();
    audio.playEffect(kClick); // an overlay's button still clicks
    // The boom is held by the pause, so the one channel heard is the click. Resuming releases the
    // boom and makes two.
    EXPECT_EQ(channelsPlaying(), 1);
    director->resume();
    EXPECT_EQ(channelsPlaying(), 2);
    EXPECT_FALSE(Mix_PausedMusic());

    director->pause();
    director->stopAnimation(); // the background, over a pause
    audio.beginFrame();
    audio.playEffect(kFanfare);
    // In the background a cue is dropped altogether and not even listed, unlike a cue asked for
    // while muted.
    EXPECT_TRUE(cues().empty());
    EXPECT_EQ(channelsPlaying(), 0);
    // The pause and the background are separate holds, and the sound returns only when both are
    // lifted. Then the boom and the click go on, and the fanfare is never heard.
    director->startAnimation();
    EXPECT_EQ(channelsPlaying(), 0) << "still paused";
    director->resume();
    EXPECT_EQ(channelsPlaying(), 2);
    EXPECT_EQ(audio.getMusic(), &kTheme);
}

TEST_F(Audio, TheSoundKeysMuteAndStepTheVolumeOnEveryScreen) {
    ASSERT_TRUE(openDummy());
    AudioEngine& audio = AudioEngine::getInstance();
    eng::Director* director = eng::Director::getInstance();
    auto press = [&](eng::KeyCode key) {
        eng::InputEvent down(eng::InputEvent::Kind::KeyDown);
        down.key = key;
        director->queueInput(down);
        // A key is only queued, so a whole frame has to run before its effect can be checked.
        director->mainLoop(1.0f / 60);
    };
    struct Case {
        eng::KeyCode key;
        bool muted;
        int volume;
    };
    // The cases run on from one another, starting at the default volume of 7. Minus and equals
    // both leave the sound unmuted, equals doing so from mute while stepping 6 to 7, and Escape
    // changes nothing.
    const Case cases[] = {
        {eng::KeyCode::M, true, 7},       {eng::KeyCode::M, false, 7},
        {eng::KeyCode::Minus, false, 6},  {eng::KeyCode::M, true, 6},
        {eng::KeyCode::Equals, false, 7}, {eng::KeyCode::Escape, false, 7},
    };
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(audio.isMuted(), c.muted) << eng::keyName(c.key);
        EXPECT_EQ(audio.getVolume(), c.volume) << eng::keyName(c.key);
        // A volume of -1 asks without setting. Whole-number division gives 89 of 128 for step 7
        // and 76 for step 6.
        EXPECT_EQ(Mix_Volume(0, -1), c.muted ? 0 : c.volume * MIX_MAX_VOLUME / 10);
    }
    // Twelve presses are more than the seven steps down to silence, so the last ones show that the
    // volume stops at 0.
    for (int i = 0; i < 12; ++i)
        press(eng::KeyCode::Minus);
    EXPECT_EQ(audio.getVolume(), 0);
    for (int i = 0; i < 12; ++i)
        press(eng::KeyCode::Equals);
    EXPECT_EQ(audio.getVolume(), AudioEngine::kMaxVolume);
}

TEST_F(Audio, SilenceStopsTheMixerAndTheMusicComesBackInStep) {
    ASSERT_TRUE(openDummy());
    AudioEngine& audio = AudioEngine::getInstance();
    // No real time passes here: the engine counts sixty of these calls as one second of music.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            audio.beginFrame();
    };
    auto musicAt = [](const eng::MusicLoop& loop) {
        return Mix_GetMusicPosition(eng::SoundCache::getInstance().music(loop.file));
    };
    audio.playMusic(kTheme);
    frames(60);
    struct Case {
        const char* what;
        std::function<void()> silence, sound;
    };
    const Case cases[] = {
        {"muted", [&] { audio.setMuted(true); }, [&] { audio.setMuted(false); }},
        {"volume 0", [&] { audio.setVolume(0); }, [&] { audio.setVolume(3); }},
    };
    // Where the theme should be, in seconds: the 60 frames so far make 1.0. Each case adds 2.0 for
    // 120 silent frames and 0.5 for the 30 after, so the two checks expect 3.0 and 5.5.
    double expected = 1.0;
    for (const Case& c : cases) {
        c.silence();
        EXPECT_EQ(outputStatus(), SDL_AUDIO_PAUSED) << c.what;
        EXPECT_FALSE(Mix_PlayingMusic()) << c.what << ": the music is not decoded";
        audio.playEffect(kClick);
        // A cue asked for in silence never gets a channel, so it cannot sound late when the volume
        // returns; it is only listed.
        EXPECT_EQ(channelsPlaying(), 0) << c.what;
        EXPECT_EQ(cues(), (std::vector<std::string>{"click"})) << c.what << ": still listed";
        EXPECT_EQ(audio.getMusic(), &kTheme) << c.what;
        frames(120);
        c.sound();
        expected += 2.0;
        EXPECT_EQ(outputStatus(), SDL_AUDIO_PLAYING) << c.what;
        EXPECT_TRUE(Mix_PlayingMusic()) << c.what;
        EXPECT_NEAR(musicAt(kTheme), expected, 0.1) << c.what << ": where it would have been";
        frames(30);
        expected += 0.5;
    }
    // A loop asked for in silence starts when the sound comes back, as far in as it would be.
    audio.setMuted(true);
    audio.playMusic(kOther);
    // 45 frames are 0.75 seconds, so the loop has to start that far in and not at its beginning.
    frames(45);
    audio.setMuted(false);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_NEAR(musicAt(kOther), 0.75, 0.1);
}

TEST_F(Audio, AJingleDucksTheMusicUntilItHasPlayed) {
    ASSERT_TRUE(openDummy());
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playMusic(kTheme);
    const int full = Mix_VolumeMusic(-1);
    audio.playEffect(kFanfare); // half a second
    EXPECT_LT(Mix_VolumeMusic(-1), full);
    // The fanfare's half second is 30 frames, so the music is still low after 30 calls and comes
    // back on the 31st. The jingle's end is counted in frames, as the loop does not wait for the
    // mixer.
    for (int frame = 0; frame < 30; ++frame)
        audio.beginFrame();
    EXPECT_LT(Mix_VolumeMusic(-1), full) << "the last frame of the jingle";
    audio.beginFrame();
    EXPECT_EQ(Mix_VolumeMusic(-1), full);
}

} // namespace
