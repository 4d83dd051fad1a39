// The six stages of the second level: the waves of stages 1 and 3 tick by tick, and the
// special layers of stages 2, 4, 5 and 6 with the end test that watches each.
#include "level2/CET4EnemyLayer.h"
#include "level2/CET6EnemyLayer.h"
#include "level2/GhostEnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/Isprite.h"
#include "level2/Item.h"
#include "level2/OpCourseEnemyLayer.h"
#include "level2/SecondLevel.h"
#include "level2/SecondLevelWaves.h"
#include "play/Sounds.h"

#include <cstdlib>

namespace {

constexpr int kOpCourseZ = 5;
constexpr int kGhostZ = 2;
constexpr int kCET4Z = 3;
constexpr int kCET6Z = 4;
constexpr int kMinionsEvery = 50;  // ticks: every 5 s
constexpr int kExamFailTicks = 20; // the stage ends 2.1 s after the boss began dying
constexpr int kRandomProps = 3;

template <class T> T* layerOf(const SecondLevel& level, int tag) {
    return dynamic_cast<T*>(level.getChildByTag(tag));
}

} // namespace

void SecondLevel::initFirstStage() {
    runWaves(*this, kFirstWaves, stageTicks());
}

bool SecondLevel::firstStageIsOver() {
    const bool done = runWaves(*this, kFirstWaves, stageTicks());
    EnemyLayer* layer = getDefaultEnemyLayer();
    if (!done || !layer || !layer->getEnemyArray()->empty())
        return false;
    createProp(Item::kNotebookPage, layer->getDeadPos());
    return true;
}

void SecondLevel::initSecondStage() {
    addEnemyLayer(OpCourseEnemyLayer::create(), kOpCourseZ, kOpCourseTag);
    bossEnters();
}

bool SecondLevel::secondStageIsOver() {
    auto* layer = layerOf<OpCourseEnemyLayer>(*this, kOpCourseTag);
    if (!layer)
        return false;
    if (layer->getIsOver()) {
        bossBeaten(sounds::level2);
        createProp(static_cast<int>(lrand48() % kRandomProps), layer->getBOSSDeadPos());
        eng::RefPtr<OpCourseEnemyLayer> keep(layer);
        enemyLayers->removeObject(layer);
        removeChild(layer, true);
        return true;
    }
    // NOTE: counted from tick - stage, not from the stage's start.
    if ((tick - stage) % kMinionsEvery == 0)
        layer->shoot();
    return false;
}

void SecondLevel::initThirdStage() {
    runWaves(*this, kThirdWaves, stageTicks());
}

bool SecondLevel::thirdStageIsOver() {
    const bool done = runWaves(*this, kThirdWaves, stageTicks());
    EnemyLayer* layer = getDefaultEnemyLayer();
    return done && layer && layer->getEnemyArray()->empty();
}

// NOTE: the ghost, CET-4 and CET-6 layers stay on the level and in the list, empty or idle,
// once their stage is over; only a restart takes them off.
void SecondLevel::initForthStage() {
    addEnemyLayer(GhostEnemyLayer::create(heroLayer->getHero()), kGhostZ, kGhostTag);
}

bool SecondLevel::forthStageIsOver() {
    auto* layer = layerOf<GhostEnemyLayer>(*this, kGhostTag);
    if (!layer)
        return false;
    if (!layer->getEnemyArray()->empty()) {
        layer->autoMove();
        return false;
    }
    createProp(Item::kNotebookPage, layer->getDeadPos());
    return true;
}

void SecondLevel::initFifthStage() {
    addEnemyLayer(CET4EnemyLayer::create(), kCET4Z, kCET4Tag);
    bossEnters();
}

bool SecondLevel::fifthStageIsOver() {
    auto* layer = layerOf<CET4EnemyLayer>(*this, kCET4Tag);
    if (!layer || !layer->getEnemyArray()->empty())
        return false;
    layer->removeBoss();
    bossBeaten(sounds::level2);
    createProp(Item::kNotebookPage, layer->getDeadPos());
    return true;
}

void SecondLevel::initSixthStage() {
    addEnemyLayer(CET6EnemyLayer::create(), kCET6Z, kCET6Tag);
    bossEnters();
}

bool SecondLevel::sixthStageIsOver() {
    auto* layer = layerOf<CET6EnemyLayer>(*this, kCET6Tag);
    if (!layer)
        return false;
    if (stageTicks() > kExamFailTicks && layer->getIsOver())
        return true;
    if (!layer->getIsOver() && layer->bossIsDying()) {
        // The exam is failed: the hero stands still, unhurtable, and explodes; the boss loop
        // gives way to the level's.
        playSound(sounds::heroDeath);
        playMusic(sounds::level2);
        stageStartTick = tick;
        heroLayer->stopMove();
        heroStopFire();
        Isprite* hero = heroLayer->getHero();
        hero->getUnReachable();
        hero->runAction(Isprite::getDeadAction());
    }
    return false;
}
