// Director: runs one scene at a time and steps it one frame per mainLoop call.
//
// mainLoop(dt), in order:
//  0. start the frame's sound bookkeeping (AudioEngine::beginFrame);
//  1. dispatch the input events queued since the last frame (the sound keys go to the
//     AudioEngine as well);
//  2. swap in the scene given to replaceScene (the swap is always deferred to the next frame);
//  3. unless the director is paused: advance actions, call update() of nodes that asked, fire
//     the timers;
//  4. draw the running scene (also while paused, so overlays show and respond);
//  5. drain the autorelease pool.
// The game steps at a fixed 1/60 s whatever the display does; the hosts call mainLoop once per
// step.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;

class Director {
public:
    static Director* getInstance();

    // --- scenes ---------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const;
    // Ends the run: the host stops after this frame.
    void end();
    bool isEnded() const { return ended_; }

    // --- pause and animation --------------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // A director pause also pauses the sound; so does the frame loop stopping, which also
    // drops new cues. The frame loop on or off (the application in the background stops it).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // --- view -----------------------------------------------------------------------------
    View* getOpenGLView() const;
    void setOpenGLView(View* view);
    // The design resolution (540 x 960 without a view).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    // --- the frame ------------------------------------------------------------------------
    void queueInput(const InputEvent& event);
    void mainLoop(float dt);
    // Frames stepped so far.
    std::uint64_t getTotalFrames() const { return frames_; }
    // The number of the frame being run (1 for the first mainLoop call), or of the last one
    // between calls. Timers and actions set up in frame N first count in frame N + 1.
    std::uint64_t currentFrame() const { return frames_ + (inFrame_ ? 1 : 0); }

    void setRenderer(Renderer* renderer); // not owned; null draws nothing
    Renderer* getRenderer() const { return renderer_; }
    Scheduler& getScheduler();
    ActionManager& getActionManager();
    TouchDispatcher& getTouchDispatcher();

    // Drops the scene, the pending scene, timers, actions, touches and the view, and clears the
    // pause and end flags: a fresh director for the next test or run.
    void reset();

private:
    Director();
    ~Director();
    void drawScene();

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    RefPtr<View> view_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::vector<InputEvent> input_;
    std::uint64_t frames_ = 0;
    double animationInterval_ = 1.0 / 60.0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool inFrame_ = false;                // inside mainLoop
    std::vector<InputEvent> dispatching_; // this frame's events, reused to spare allocations
};

} // namespace eng
