/*
 * Builds a level's root from the parts its subclass supplies, and swaps its logic layer on a
 * restart.
 */
#include "play/PhaseRoot.h"

#include "play/BackGround.h"
#include "play/ReleaseCaches.h"
#include "play/Sounds.h"

namespace {

constexpr int kHudZ = 20;
constexpr int kControllerZ = 10;

} // namespace

bool PhaseRoot::init() {
    if (!eng::Layer::init())
        return false;
    // Runs before the sheet is loaded, since frames that no sprite uses yet would be dropped
    // again.
    releaseCaches();
    registerInstance();
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(spriteSheet());
    addChild(createHud(), kHudZ);
    addChild(BackGround::create(), backgroundZ());
    addChild(createController(), kControllerZ, kControllerTag);
    return true;
}

void PhaseRoot::onEnter() {
    eng::Layer::onEnter();
    playMusic(levelMusic());
}

void PhaseRoot::replaceController() {
    // The old layer goes first, so that the tag never names two children.
    removeChildByTag(kControllerTag, true);
    addChild(createController(), kControllerZ, kControllerTag);
    playMusic(levelMusic()); // a restart in a boss fight leaves the boss loop
}
