/*
 * Sets up a game session with a renderer, a clock and sound but no window, then advances it on
 * request. The constructor prepares all that the launch may read before it launches; step() then
 * hands over each frame's input ahead of the main loop. Taps and keys only queue events, which
 * take effect at the next step().
 */
#include "platform/HeadlessRun.h"

#include "engine/Director.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/render/NullRenderer.h"
#include "platform/Renderers.h"
#include "replay/Dump.h"

namespace platform {

HeadlessRun::SoundDevice::SoundDevice(bool open) {
    if (open)
        eng::AudioEngine::getInstance().openDevice("dummy");
}

HeadlessRun::SoundDevice::~SoundDevice() {
    eng::AudioEngine::getInstance().closeDevice();
}

HeadlessRun::HeadlessRun(const RunConfig& config) : sound_(config.sound) {
    eng::AudioEngine::getInstance().setMuted(config.muted);
    // A renderer from the caller wins over `draw`. If no offscreen renderer comes back, the null
    // one below takes its place.
    if (config.draw && !config.renderer)
        renderer_ = makeOffscreenRenderer(config.frameSize);
    if (!renderer_ && !config.renderer) {
        renderer_ = std::make_unique<eng::NullRenderer>();
        // Nothing is drawn: the pictures' sizes are all the game uses of them.
        eng::TextureCache::getInstance().setSizesOnly(true);
    }
    drawer_ = config.renderer ? config.renderer : renderer_.get();
    // Fixed before the launch, so that whatever the game reads from the clock while starting is
    // repeatable too.
    eng::WallClock::fix(config.clockMs);
    launched_ = session_.launch(config.frameSize, config.assetFolder, drawer_);
    input_.setApplicationHandler(applicationHandler(session_));
}

HeadlessRun::~HeadlessRun() {
    // The session goes after this, and with it the sized textures.
    eng::TextureCache::getInstance().setSizesOnly(false);
}

bool HeadlessRun::ended() const {
    return eng::Director::getInstance()->isEnded();
}

void HeadlessRun::step(int frames) {
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < frames && launched_ && !director->isEnded(); ++i) {
        // Flushed even while the loop stands still, as the event that brings the game back to the
        // foreground comes this way; frames go on counting for the same reason.
        input_.flush(frame_);
        // Between a scripted background and foreground the frame loop stands still.
        if (director->isAnimating())
            director->mainLoop(1.0f / 60.0f);
        ++frame_;
    }
}

void HeadlessRun::tap(eng::Vec2 at) {
    input_.push(HostEvent::tap(at));
}
void HeadlessRun::key(eng::KeyCode key) {
    input_.push(HostEvent::press(key));
}

std::string HeadlessRun::dump() const {
    // frame_ is already the next frame's number: after step(2) it is 2 and the dump is labelled 1.
    return dumpDirector(frame_ - 1);
}

bool HeadlessRun::saveScreenshot(const std::string& path) const {
    return drawer_->saveScreenshot(path);
}

} // namespace platform
