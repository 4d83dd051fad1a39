/*
 * Drives the engine's shared objects from a test without a window. Touches and keys are only
 * queued on the director and take effect in the next step, which is why tap and key run a frame
 * after each half. The renderer belongs to the fixture and is only lent to the director, which
 * outlives it.
 */
#include "support/EngineFixture.h"

#include "engine/assets/AssetCaches.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/AutoreleasePool.h"
#include "shell/GameFlow.h"

namespace tamtest {

using namespace eng;

void EngineFixture::SetUp() {
    // The overlays and the home screen lead where the game's own flow says.
    gameflow::install();
    freshDirector();
    FileSystem::getInstance().setAssetRoot(TAM_ASSET_DIR);
    AutoreleasePool::current().drain();
}

void EngineFixture::freshDirector() {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(View::createWithFrameSize("test", Size(540, 960)));
    // Frame and design size are equal, so the scale is 1 and a tap at (390, 760) lands on that
    // same design point.
    director->getOpenGLView()->setDesignResolutionSize(540, 960, ResolutionPolicy::NoBorder);
    director->setRenderer(&renderer);
}

void EngineFixture::TearDown() {
    Director* director = Director::getInstance();
    // The reset comes first, so the scene lets go of its pictures before the caches are emptied.
    director->reset();
    // The fixture's renderer is about to be destroyed, and the director must not keep a pointer to
    // it.
    director->setRenderer(nullptr);
    clearAssetCaches();
}

void EngineFixture::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop(1.0f / 60.0f);
}

void EngineFixture::runScene(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    step(1);
}

Scene* EngineFixture::scene() const {
    return Director::getInstance()->getRunningScene();
}

static void queueTouch(InputEvent::Kind kind, int id, Vec2 at) {
    InputEvent event{kind};
    event.touchId = id;
    event.location = at;
    Director::getInstance()->queueInput(event);
}

void EngineFixture::touchDown(int id, Vec2 at) {
    queueTouch(InputEvent::Kind::TouchDown, id, at);
}
void EngineFixture::touchMove(int id, Vec2 to) {
    queueTouch(InputEvent::Kind::TouchMove, id, to);
}
void EngineFixture::touchUp(int id, Vec2 at) {
    queueTouch(InputEvent::Kind::TouchUp, id, at);
}

void EngineFixture::tap(Vec2 at, int id) {
    touchDown(id, at);
    step(1);
    touchUp(id, at);
    step(1);
}

void EngineFixture::key(KeyCode code) {
    InputEvent down{InputEvent::Kind::KeyDown};
    down.key = code;
    Director::getInstance()->queueInput(down);
    step(1);
    InputEvent up{InputEvent::Kind::KeyUp};
    up.key = code;
    Director::getInstance()->queueInput(up);
    step(1);
}

std::vector<std::string> cuesOfTheFrame() {
    const eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    std::vector<std::string> names;
    // The names are copied into strings, so the list stays valid after later frames start other
    // cues.
    for (std::size_t i = 0; i < audio.getCueCount(); ++i)
        names.emplace_back(audio.getCue(i).name);
    return names;
}

} // namespace tamtest
