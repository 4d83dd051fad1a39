// HeadlessRun: the game in-process without a window, stepped frame by frame. The headless
// host runs on it, and end-to-end tests use it directly:
//
//   platform::RunConfig config;
//   config.assetFolder = TAM_ASSET_DIR;
//   config.clockMs = 0;                 // a fixed clock: the run repeats exactly
//   platform::HeadlessRun run(config);
//   run.step(2);                        // frames 0 and 1: the home screen is on stage
//   run.tap({270, 305});                // down in the next frame, up in the one after
//   run.input().push(platform::HostEvent::down(0, {270, 200})); // a finger of one's own
//   run.step(3);
//   std::string json = run.dump();      // the tree after the last frame, as Dump.h prints it
//
// Frames count from 0; step() runs the next frame: this frame's input is queued, then
// Director::mainLoop(1/60 s). Only one run may exist at a time (the director is one); the
// destructor tears the game down completely.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Keyboard.h"
#include "platform/GameSession.h"
#include "replay/HostInput.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Renderer;
}

namespace platform {

struct RunConfig {
    eng::Size frameSize{540, 960}; // the window it pretends to have, in pixels
    std::string assetFolder;
    bool draw = false;                   // software renderer, for screenshots; else null
    eng::Renderer* renderer = nullptr;   // draws with this one instead (not owned; benchmarks)
    std::optional<std::int64_t> clockMs; // fixed wall clock
    // Mixes the sound into SDL's dummy output (nothing is heard), so that the mixer runs too;
    // without it there is no device. Either way the cues are recorded alike.
    bool sound = false;
    bool muted = false;
};

class HeadlessRun {
public:
    explicit HeadlessRun(const RunConfig& config);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // False when the application refused to launch.
    bool launched() const { return launched_; }
    // Runs `frames` frames, or fewer when the game ends (the quit button).
    void step(int frames = 1);
    // The number of the next frame to run (= frames run so far).
    long frame() const { return frame_; }
    bool ended() const;

    HostInput& input() { return input_; }
    void tap(eng::Vec2 at);
    void key(eng::KeyCode key);

    // The tree as it stands after the last frame.
    std::string dump() const;
    // The last drawn frame as PNG; false without `draw` or when writing fails.
    bool saveScreenshot(const std::string& path) const;

private:
    struct SoundDevice {
        explicit SoundDevice(bool open);
        ~SoundDevice();
    };
    SoundDevice sound_;                       // opened before the session and closed after it
    std::unique_ptr<eng::Renderer> renderer_; // outlives the session
    eng::Renderer* drawer_ = nullptr;         // renderer_, or the one given
    GameSession session_;
    HostInput input_;
    long frame_ = 0;
    bool launched_ = false;
};

} // namespace platform
