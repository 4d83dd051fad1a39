/*
 * Builds, resets and fills the first level's logic layer; the timeline, the HUD, the overlays and
 * the boss call in here. An enemy or pickup has to be both a child, to be on the field, and an
 * entry in enemyArray or propArray, to collide, so each spawn does both. The timeline's rules read
 * enemyToClear to decide when a phase may end, so whatever unlists an enemy has to lower it too.
 */
#include "level1/FirstPhaseController.h"

#include "level1/DeadUI.h"
#include "level1/Enemy.h"
#include "level1/Hero.h"
#include "level1/MyUILayer.h"
#include "level1/PEBoss.h"
#include "level1/Prop.h"
#include "play/Random.h"
#include "play/Sounds.h"

FirstPhaseController* shareThis = nullptr;

namespace {

constexpr int kPlayZ = 2;
constexpr int kDeadUIZ = 1;

constexpr int kWaveHP = 15;
constexpr float kWaveSeconds = 15.0f;
constexpr float kWaveStartAbove = 60;
constexpr float kWaveEndBelow = 30;
constexpr float kPropSeconds = 15.0f;
constexpr float kPropEndBelow = 30;

} // namespace

FirstPhaseController* FirstPhaseController::create() {
    return eng::createAndInit<FirstPhaseController>();
}

FirstPhaseController* FirstPhaseController::getshare() {
    return shareThis;
}

bool FirstPhaseController::init() {
    if (!eng::Layer::init())
        return false;
    shareThis = this;

    // The first timeline step raises this to 1, the tick of the opening dialogue.
    tick = 0;
    phase = kOpeningPhase;
    addChild(Hero::create(), kPlayZ, kHeroTag);
    enemyArray = eng::RefList<Enemy>::create();
    propArray = eng::RefList<Prop>::create();
    peBossTipUnlocked = false;

    startTimers(FirstTimer::Timeline);
    return true;
}

FirstPhaseController::~FirstPhaseController() {
    // Nothing may reach a level that has gone.
    if (shareThis == this)
        shareThis = nullptr;
}

Hero* FirstPhaseController::hero() const {
    return static_cast<Hero*>(getChildByTag(kHeroTag));
}

void FirstPhaseController::restart() {
    tick = 0;
    phase = kOpeningPhase;
    playMusic(sounds::level1); // a restart in the boss fight leaves the boss loop
    // Takes the old hero, the boss and its bullets, the falling picture and any overlay child
    // along, so the fresh hero can only be added after it.
    removeAllChildrenWithCleanup(true);
    Hero* fresh = Hero::create();
    addChild(fresh, kPlayZ, kHeroTag);
    // The HUD is not a child of this layer and outlives the clearing above, so its displays are
    // set back by hand.
    if (MyUILayer* hud = MyUILayer::getShare()) {
        hud->setHeroBlood(fresh->getHeroBlood());
        hud->setCallRokCount(0);
    }
    // NOTE: the wave timer, enemyToClear and the unlocked tip are left as they are on purpose.
    enemyArray->removeAllObjects();
    propArray->removeAllObjects();
}

void FirstPhaseController::clearField() {
    // Each enemy struck counts towards the wave as if the hero had shot it.
    for (Enemy* enemy : enemyArray->snapshot()) {
        enemy->runEnemyDeadAction();
        // May go below zero: a whistle against the full wall takes 35 from 25 and leaves -10. The
        // phase rules therefore test for <= 0, not for 0.
        enemyToClear -= 1;
    }
    enemyArray->removeAllObjects();
    if (phase == kBossPhase)
        if (auto* boss = dynamic_cast<PEBoss*>(getChildByTag(kBossTag)))
            boss->removeAllBullet();
}

void FirstPhaseController::setHeroTouch(bool on) {
    if (auto* player = dynamic_cast<Hero*>(getChildByTag(kHeroTag)))
        player->setTouchEnabled(on);
}

void FirstPhaseController::hreoIsDead() {
    MyUILayer* hud = MyUILayer::getShare();
    freezeUnder(DeadUI::create(hud ? hud->getLevel() : nullptr), kDeadUIZ);
}

void FirstPhaseController::placeOverlay(eng::Node* overlay, int z) {
    if (MyUILayer* hud = MyUILayer::getShare())
        hud->showResult(overlay, z);
}

void FirstPhaseController::creatEnemyOfPhaseTwo(float) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    // Runs from 1 up to 5, so enemies start between w/6 and 5w/6, clear of both side edges.
    const float k = 4 * uniformDraw() + 1;
    Enemy* enemy = Enemy::creatEnemy("enemy2.png", kWaveHP);
    enemy->setPosition(w * k / 6, h + kWaveStartAbove);
    // From h + 60 down by h + 90 ends at -30. The general pass unlists an enemy below 0, so one
    // the hero missed still counts as cleared.
    enemy->moveEnemy(
        eng::MoveBy::create(kWaveSeconds, {0, -(h + kWaveStartAbove + kWaveEndBelow)}));
    addChild(enemy, kPlayZ);
    enemyArray->addObject(enemy);
}

void FirstPhaseController::addPropIntoGame(int kind) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    const float k = 1 + 4 * uniformDraw();
    Prop* prop = Prop::creatProp("bulletprop.png", kind);
    // NOTE: the divisor is 4, so about a quarter of the upgrades start beyond the right edge.
    prop->setPosition(w / 4 * k, h);
    // Ends at -30, beyond the -20 limit the collision passes give to collectProps; the page hunt
    // cannot end until propArray is empty.
    prop->runAction(eng::MoveBy::create(kPropSeconds, {0, -(h + kPropEndBelow)}));
    addChild(prop, kPlayZ);
    propArray->addObject(prop);
}

void FirstPhaseController::describeFields(eng::Fields& out) const {
    out.add("tick", tick);
    out.add("phase", phase);
    out.add("enemyToClear", enemyToClear);
    out.add("peBossTipUnlocked", peBossTipUnlocked);
    out.add("enemies", static_cast<int>(enemyArray ? enemyArray->count() : 0));
    out.add("props", static_cast<int>(propArray ? propArray->count() : 0));
}
