/*
 * Sets up the level, restarts it and moves it through its stages. init() builds the layers, the
 * lists and the HUD, then starts the timers; from there timer() counts a tick and hands over to
 * stageMoveOn(). That either starts a waiting stage or asks whether the running one is over,
 * reaching the virtual hooks through kStages. The members stage, stageRunning and stageStartTick
 * carry the state between ticks, and restart() puts them back after emptying the field.
 */
#include "level2/Level.h"

#include "level2/DeadUI2.h"
#include "level2/EnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/Isprite.h"
#include "level2/Item.h"
#include "level2/MyUILayer2.h"
#include "level2/ShotFlight.h"
#include "play/BackGround.h"

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kHeroLayerZ = 9;
constexpr int kHudZ = 10;
constexpr float kPropGoneBelow = -100;
constexpr int kStartCallRokCount = 2;

} // namespace

eng::Scene* Level::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(Level::create());
    return scene;
}

Level* Level::create() {
    return eng::createAndInit<Level>();
}

bool Level::init() {
    if (!eng::Layer::init())
        return false;
    addChild(BackGround::create(), kBackgroundZ);
    winSize = eng::Director::getInstance()->getWinSize();
    stage = 1;
    stageRunning = 1;
    enemyLayers = eng::RefList<EnemyLayer>::create();
    enemyBullets = eng::RefList<Item>::create();
    heroBullets = eng::RefList<Item>::create();
    props = eng::RefList<Item>::create();
    heroLayer = HeroLayer::create();
    addChild(heroLayer, kHeroLayerZ, kHeroLayerTag);
    // The hero's layer is never paused and is on stage exactly while the level is.
    flights = ShotFlights::create(heroLayer);
    heroLayer->getMoveable();
    enemyStartFire();
    heroStartFire();
    MyUILayer2* hud = MyUILayer2::create();
    hud->setLevel(this);
    addChild(hud, kHudZ, kHudTag);
    startTimers();
    return true;
}

void Level::update(float) {
    if (stage != kFinished)
        collisionDetection();
}

void Level::timer(float) {
    tick += 1;
    stageMoveOn();
}

void Level::clearUserless(float) {
    for (std::size_t i = 0; i < props->count();) {
        Item* prop = props->objectAtIndex(i);
        if (prop->getPositionY() < kPropGoneBelow)
            removeProp(prop); // the next prop moves into this index
        else
            ++i;
    }
}

bool Level::restart() {
    stopTimers();
    heroLayer->stopMove();
    enemyStopFire();
    heroStopFire();
    clearEnemy();
    enemyBullets->removeAllObjects();
    // NOTE: the hero's bullets in flight are left alone; they finish their course.
    // A prop that can no longer be picked up must not drift on either.
    while (!props->empty())
        removeProp(props->objectAtIndex(0));
    stage = 1;
    stageRunning = 1;
    heroLayer->restart();
    heroLayer->getMoveable();
    enemyStartFire();
    heroStartFire();
    if (HudLayer* hud = getHud()) {
        // Read after heroLayer->restart(), so the HUD gets the hit points of the new run.
        hud->setHeroBlood(heroLayer->getHeroHP());
        hud->setCallRokCount(kStartCallRokCount);
    }
    // Also sets tick and stageStartTick back to 0, so the new run counts from zero.
    startTimers();
    return true;
}

namespace {

struct StageHooks {
    void (Level::*init)();
    bool (Level::*isOver)();
};
// Stages 1 to 6; the hooks are virtual, so each level's own run.
constexpr StageHooks kStages[] = {
    {&Level::initFirstStage, &Level::firstStageIsOver},
    {&Level::initSecondStage, &Level::secondStageIsOver},
    {&Level::initThirdStage, &Level::thirdStageIsOver},
    {&Level::initForthStage, &Level::forthStageIsOver},
    {&Level::initFifthStage, &Level::fifthStageIsOver},
    {&Level::initSixthStage, &Level::sixthStageIsOver},
};

// Stage 1 maps to index 0 and stage 6 to index 5; 0, 7 or kFinished gives null, which
// stageMoveOn() takes as past the last stage.
const StageHooks* hooksOf(int stage) {
    return stage >= 1 && stage <= 6 ? &kStages[stage - 1] : nullptr;
}

} // namespace

void Level::initStage() {
    // Noted before the hook runs, so a stage begun at tick 57 has lasted 3 ticks at tick 60.
    stageStartTick = tick;
    if (const StageHooks* hooks = hooksOf(stage))
        (this->*hooks->init)();
}

bool Level::stageIsOver() {
    const StageHooks* hooks = hooksOf(stage);
    return hooks && (this->*hooks->isOver)();
}

bool Level::stageMoveOn() {
    // Starting a waiting stage uses up the tick; its end test first runs on the next one.
    if (!stageRunning) {
        if (stageMayStart()) {
            initStage();
            stageRunning = 1;
        }
        return true;
    }
    if (!hooksOf(stage))
        return afterTheLastStage();
    if (!stageIsOver())
        return true;
    // stage already names the next one when stageEnded() runs, so the old number is kept for it.
    // An override that leaves stageRunning at 0 makes the next stage wait for stageMayStart().
    const int ended = stage;
    stage += 1;
    stageRunning = 0;
    stageEnded(ended);
    return true;
}

void Level::stageEnded(int) {
    // After stage 6 this runs with stage 7, which has no hooks: only the start tick is noted, and
    // the next tick reaches afterTheLastStage().
    initStage();
    stageRunning = 1;
}

bool Level::afterTheLastStage() {
    // kFinished has no hooks either, so later ticks end here again until restart() sets stage to
    // 1.
    stage = kFinished;
    return false;
}

void Level::describeFields(eng::Fields& out) const {
    out.add("tick", tick);
    out.add("stage", stage);
    out.add("stageStartTick", stageStartTick);
    out.add("plot2IsOver", plot2IsOver);
    // The lists are null until init() has made them; they then count as 0.
    out.add("enemyLayers", static_cast<int>(enemyLayers ? enemyLayers->count() : 0));
    out.add("enemyBullets", static_cast<int>(enemyBullets ? enemyBullets->count() : 0));
    out.add("heroBullets", static_cast<int>(heroBullets ? heroBullets->count() : 0));
    out.add("props", static_cast<int>(props ? props->count() : 0));
}
