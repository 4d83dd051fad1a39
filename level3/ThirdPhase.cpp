#include "level3/ThirdPhase.h"

#include "level3/ThirdPhaseController.h"
#include "shell/BackGround.h"
#include "shell/ReleaseCaches.h"
#include "ui/MyUILayer3.h"

ThirdPhase* sharelayer3 = nullptr;

namespace {

constexpr int kHudZ = 20;
constexpr int kBackgroundZ = 0;
constexpr int kControllerZ = 10;

} // namespace

eng::Scene* ThirdPhase::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(ThirdPhase::create());
    return scene;
}

ThirdPhase* ThirdPhase::create() {
    return eng::createAndInit<ThirdPhase>();
}

ThirdPhase* ThirdPhase::getShare() {
    return sharelayer3;
}

bool ThirdPhase::init() {
    if (!eng::Layer::init())
        return false;
    releaseCaches();
    sharelayer3 = this;
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("rokScene2.plist");

    // The HUD comes first so that its pointer is set before the controller asks for it.
    addChild(MyUILayer3::create(), kHudZ);
    addChild(BackGround::create(), kBackgroundZ);
    addChild(ThirdPhaseController::create(), kControllerZ, kControllerTag);
    return true;
}

ThirdPhase::~ThirdPhase() {
    // Nothing may reach a level that has gone.
    if (sharelayer3 == this)
        sharelayer3 = nullptr;
}

void ThirdPhase::restartController() {
    removeChildByTag(kControllerTag, true);
    addChild(ThirdPhaseController::create(), kControllerZ, kControllerTag);
}
