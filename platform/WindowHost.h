// WindowHost: the game in an SDL window with real input, stepped at exactly 60 steps per second
// of wall time whatever the display's refresh rate (FrameClock). A batch of steps draws only
// its last one, so a slow display is not asked to show frames it cannot.
// The window is high-density aware: the view's frame is the drawable in pixels, pointers come
// in window points and go through PointerMapping. Gamepads come and go through Gamepads.
// The desktop host loops on turn(); the web host calls it from the browser's animation frames.
#pragma once

#include "engine/render/Renderer.h"
#include "platform/FrameClock.h"
#include "platform/GameSession.h"
#include "platform/Gamepads.h"
#include "platform/Hosts.h"
#include "platform/SettingsKeeper.h"
#include "replay/FrameOutputs.h"
#include "replay/HostInput.h"
#include "replay/Monkey.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace platform {

class WindowHost {
public:
    explicit WindowHost(const HostSetup& setup)
        : setup_(setup), outputs_(setup.options->dumps, setup.options->screenshots),
          player_(setup.script), settings_(SettingsKeeper::forRun(*setup.options)) {}
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window and launches the game; false (said on stderr) when it cannot.
    bool open(bool vsync = true);
    enum class Turn { Quit, Away, Idle, Stepped };
    // One pass of the host's loop: takes the events that came, then runs the steps the wall
    // time since the last turn owes (`elapsedNs`, or measured here when not given). Away: in
    // the background, nothing ran; Idle: no step due.
    Turn turn(std::optional<std::int64_t> elapsedNs = std::nullopt);
    // Wall time from now until the next turn owes a step (0: one is due).
    std::int64_t nanosUntilNextStep() const;
    // The exit status once the game quit: outputs not written make it 1.
    int finish() { return outputs_.finish(frame_); }
    // The next frame to run (= frames run so far).
    long frame() const { return frame_; }
    // The sound output waits for the player's first touch, click or key: a browser lets a
    // page make sound only after that.
    void soundAwaitsPlayer() { soundAwaitsPlayer_ = true; }
    // The sound output also waits while the sound files are still coming (a page loads them
    // after the home screen): the sounds load once, when it opens.
    void holdSound(bool hold) { soundHeld_ = hold; }
    // The page's own reasons to be away (a phone turned to landscape): as the background.
    void setPageAway(bool away) {
        pageAway_ = away;
        toBackground(windowAway_);
    }
    FrameClock& clock() { return clock_; }

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    // The window went away (true) or came back; the game hears of it with the page's reasons.
    void toBackground(bool windowAway);
    eng::Size drawableSize() const;
    // A window point (as mouse events give them) to design points; with `clamp`, points in
    // the letterbox bars are pulled onto the picture's edge.
    std::optional<eng::Vec2> toDesign(float windowX, float windowY, bool clamp) const;
    void touch(HostEvent::Kind kind, int id, eng::Vec2 at);
    void stepBatch(int steps);
    bool isFingerIdUsed(int id) const {
        for (const auto& [device, used] : fingers_)
            if (used == id)
                return true;
        return false;
    }
    void screenshot();

    const HostSetup& setup_;
    FrameOutputs outputs_;
    ScriptPlayer player_;
    SettingsKeeper settings_; // read at construction, written when the player changes one
    std::optional<Monkey> monkey_;
    HostInput input_;
    std::optional<Gamepads> gamepads_; // closed before SDL quits
    FrameClock clock_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<eng::Renderer> renderer_; // outlives session_
    std::optional<GameSession> session_;
    std::map<SDL_FingerID, int> fingers_; // device fingers to touch ids 1..kMaxScriptTouchId
    bool mouseDown_ = false;
    bool background_ = false; // what the game was last told: windowAway_ or pageAway_
    bool windowAway_ = false;
    bool pageAway_ = false;
    bool soundTried_ = false;
    bool soundAwaitsPlayer_ = false;
    bool soundHeld_ = false;
    bool playerActed_ = false;
    bool quit_ = false;
    long frame_ = 0;
    std::uint64_t lastTurn_ = 0; // performance counter
};

} // namespace platform
