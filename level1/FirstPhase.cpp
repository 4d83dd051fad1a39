#include "level1/FirstPhase.h"

#include "level1/FirstPhaseController.h"
#include "shell/BackGround.h"
#include "shell/ReleaseCaches.h"
#include "ui/MyUILayer.h"

FirstPhase* sharelayer = nullptr;

namespace {

constexpr int kHudZ = 20;
constexpr int kBackgroundZ = -1;
constexpr int kControllerZ = 10;

} // namespace

eng::Scene* FirstPhase::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(FirstPhase::create());
    return scene;
}

FirstPhase* FirstPhase::create() {
    return eng::createAndInit<FirstPhase>();
}

FirstPhase* FirstPhase::getShare() {
    return sharelayer;
}

bool FirstPhase::init() {
    if (!eng::Layer::init())
        return false;
    releaseCaches();
    sharelayer = this;
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("levelone.plist");

    // The HUD comes first so that its pointer is set before the controller asks for it.
    addChild(MyUILayer::create(), kHudZ);
    addChild(BackGround::create(), kBackgroundZ);
    addChild(FirstPhaseController::create(), kControllerZ, kControllerTag);
    return true;
}

FirstPhase::~FirstPhase() {
    // Nothing may reach a level that has gone.
    if (sharelayer == this)
        sharelayer = nullptr;
}
