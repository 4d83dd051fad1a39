// Director: the one frame loop. See Director.h for the order of a frame.
//
// Scene changes are always deferred to the start of the next frame, after its input, so that
// a button callback that replaces the scene finishes inside the old one. The director is never
// destroyed: nodes freed at process exit still reach its scheduler and action manager.
#include "engine/Director.h"

#include "engine/View.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Scheduler.h"

namespace eng {

Director* Director::getInstance() {
    static auto* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()),
      touches_(std::make_unique<TouchDispatcher>()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == pending_.get())
        return;
    if (pending_ && pending_ != running_)
        pending_->cleanup(); // a scene that never came on stage keeps no timers
    pending_ = scene;
}

Scene* Director::getRunningScene() const {
    return running_.get();
}

void Director::end() {
    ended_ = true;
}

void Director::pause() {
    paused_ = true;
    AudioEngine::getInstance().setHold(AudioEngine::Hold::Paused, true);
}

void Director::resume() {
    paused_ = false;
    AudioEngine::getInstance().setHold(AudioEngine::Hold::Paused, false);
}

void Director::stopAnimation() {
    animating_ = false;
    AudioEngine::getInstance().setHold(AudioEngine::Hold::Background, true);
}

void Director::startAnimation() {
    animating_ = true;
    AudioEngine::getInstance().setHold(AudioEngine::Hold::Background, false);
}

View* Director::getOpenGLView() const {
    return view_.get();
}

void Director::setOpenGLView(View* view) {
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(540, 960);
}

void Director::queueInput(const InputEvent& event) {
    input_.push_back(event);
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
}

Scheduler& Director::getScheduler() {
    return *scheduler_;
}

ActionManager& Director::getActionManager() {
    return *actions_;
}

TouchDispatcher& Director::getTouchDispatcher() {
    return *touches_;
}

void Director::mainLoop(float dt) {
    inFrame_ = true;
    const std::uint64_t frame = currentFrame();
    WallClock::advance(dt);
    AudioEngine& audio = AudioEngine::getInstance();
    audio.beginFrame();

    // Events queued by callbacks during dispatch wait for the next frame.
    dispatching_.swap(input_);
    // The sound keys work on every screen; the layers hear them too.
    for (const InputEvent& event : dispatching_)
        if (event.kind == InputEvent::Kind::KeyDown)
            audio.handleKey(event.key);
    touches_->dispatch(running_.get(), dispatching_);
    dispatching_.clear();

    if (pending_) {
        RefPtr<Scene> old = running_;
        running_ = pending_;
        pending_ = nullptr;
        touches_->reset();
        if (old && old != running_) {
            old->onExit();
            old->cleanup();
        }
        running_->onEnter();
    }

    if (!paused_) {
        actions_->update(frame, dt);
        scheduler_->tick(frame, dt);
    }

    drawScene();
    AutoreleasePool::current().drain();
    ++frames_;
    inFrame_ = false;
}

void Director::drawScene() {
    if (!renderer_ || !view_)
        return;
    renderer_->beginFrame(*view_);
    if (running_) {
        DrawContext root;
        root.geometry = renderer_->needsGeometry();
        running_->visit(*renderer_, root);
    }
    renderer_->endFrame();
}

void Director::reset() {
    RefPtr<Scene> old = running_;
    RefPtr<Scene> pending = pending_;
    running_ = nullptr;
    pending_ = nullptr;
    if (old) {
        if (old->isRunning())
            old->onExit();
        old->cleanup();
    }
    if (pending)
        pending->cleanup();
    old = nullptr;
    pending = nullptr;
    touches_->reset();
    actions_->clear();
    scheduler_->clear();
    input_.clear();
    view_ = nullptr;
    frames_ = 0;
    paused_ = false;
    AudioEngine::getInstance().reset();
    ended_ = false;
    animating_ = true;
    animationInterval_ = 1.0 / 60.0;
}

} // namespace eng
