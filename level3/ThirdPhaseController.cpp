/*
 * Sets up the level and puts bosses and items on the field. Whatever can collide is kept twice: as
 * a child, which puts it on screen, and in bossArray or itemArray, which the collision pass walks.
 * Timed waves enter through bringBoss and items through newItem, while the bosses call back
 * through listBoss, dropPage and endFight. init must create the hero and both lists before it
 * starts the timers, because the collision pass uses the lists without a null check.
 */
#include "level3/ThirdPhaseController.h"

#include "level3/Boss.h"
#include "level3/DeadUI3.h"
#include "level3/Enemy3.h"
#include "level3/Hero3.h"
#include "level3/MyUILayer3.h"
#include "level3/ThirdPhaseTables.h"
#include "play/Random.h"

ThirdPhaseController* shareThis3 = nullptr;

namespace {

constexpr int kPlayZ = 2;
constexpr int kOverlayZ = 30;
constexpr int kRokDamage = 1000;
constexpr float kStartAbove = 60;
constexpr float kBossFallBelow = 300;
constexpr float kItemSeconds = 15.0f;
constexpr float kItemEndBelow = 30;
constexpr float kPageFall = 1000;

// A random x between W / 6 and 5 W / 6.
float randomColumn(float w) {
    // For example, with w 480 a draw of 0.5 gives 480 * 3 / 6 = 240, the middle.
    return w * (1 + 4 * uniformDraw()) / 6;
}

} // namespace

ThirdPhaseController* ThirdPhaseController::create() {
    return eng::createAndInit<ThirdPhaseController>();
}

ThirdPhaseController* ThirdPhaseController::getshare() {
    return shareThis3;
}

bool ThirdPhaseController::init() {
    if (!eng::Layer::init())
        return false;
    shareThis3 = this;

    tick = 0;
    waveBossLeft = 9;
    currentPhase = kFirstWavePhase;
    zhuanyeBossTipUnlocked = false;
    zhengzhiBossTipUnlocked = false;
    softwareBoss = nullptr;
    copyBoss = nullptr;

    Hero3* fresh = Hero3::create();
    fresh->setShootModle(2);
    fresh->setBulletType(1);
    addChild(fresh, kPlayZ, kHeroTag);
    // The HUD survives a restart and would otherwise go on showing the old hero's IQ.
    if (MyUILayer3* hud = MyUILayer3::getShare())
        hud->setHeroBlood(fresh->getCurHP());

    bossArray = eng::RefList<Boss>::create();
    itemArray = eng::RefList<Enemy3>::create();

    startTimers(FirstTimer::Collision);
    return true;
}

// After a restart shareThis3 may already point to the newer controller, so it is cleared only if
// it still points to this one.
ThirdPhaseController::~ThirdPhaseController() {
    if (bossArray)
        bossArray->removeAllObjects();
    if (itemArray)
        itemArray->removeAllObjects();
    // Nothing may reach a level that has gone.
    if (shareThis3 == this)
        shareThis3 = nullptr;
}

Hero3* ThirdPhaseController::hero() const {
    // Null when no Hero3 child has the tag, so callers check the result.
    return dynamic_cast<Hero3*>(getChildByTag(kHeroTag));
}

void ThirdPhaseController::showDefeat() {
    // The collision pass and the timeline can both find the hero dead; one overlay is enough.
    if (defeatShown) {
        // Stops the controller again if it was resumed after the overlay appeared.
        pause();
        return;
    }
    defeatShown = true;
    MyUILayer3* hud = MyUILayer3::getShare();
    freezeUnder(DeadUI3::create(hud ? hud->getLevel() : nullptr), kOverlayZ);
}

void ThirdPhaseController::listBoss(Boss* boss) {
    bossArray->addObject(boss);
}

void ThirdPhaseController::endFight() {
    // Takes effect from whatever phase is running; the next timeline step is then tick 1 of the
    // ending.
    currentPhase = kEndingPhase;
    tick = kPhaseEntryTick;
}

void ThirdPhaseController::bringBoss(const BossInstance& instance) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    Boss* boss = Boss::creatBoss(instance.picture, *this);
    boss->setBulletName(instance.bulletName);
    boss->setShootModle(instance.shootModle);
    Enemy3* body = boss->getEnemy();
    body->setPosition(randomColumn(win.width), win.height + kStartAbove);
    body->setCurHP(instance.hp);
    // Page 0 means that the boss carries none; any other value is the item number that dropPage
    // hands to newItem.
    if (instance.page) {
        boss->dropsNotebook = true;
        boss->notebookPage = instance.page;
    }
    // With a height of 320 the body starts at 380, falls 620 and stops at -240. The collision pass
    // unlists it once it is below 0; false means that the end of the fall does not delete the
    // sprite.
    body->moveEnemy(eng::MoveBy::create(instance.fallSeconds, {0, -kBossFallBelow - win.height}),
                    false);
    addChild(boss, kPlayZ, kWaveBossTag);
    bossArray->addObject(boss);
    waveBossLeft -= 1;
}

void ThirdPhaseController::createBoss(float) {
    bringBoss(kWaveBoss);
}

void ThirdPhaseController::createBoss2(float) {
    bringBoss(kFastWaveBoss);
}

void ThirdPhaseController::newItem(int item) {
    if (!fallsFromTop(item))
        return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // With a height of 320 an item starts at 380 and falls 410 in 15 seconds, ending at -30, just
    // under the screen.
    addItem(item, {randomColumn(win.width), win.height + kStartAbove},
            {0, -(win.height + kStartAbove + kItemEndBelow)});
}

void ThirdPhaseController::newItem(int item, eng::Vec2 at) {
    // Unknown numbers must stop here, because addItem uses the looked-up kind without a null
    // check.
    if (!findPickupKind(item) || fallsFromTop(item))
        return;
    addItem(item, at, {0, -kPageFall});
}

void ThirdPhaseController::addItem(int item, eng::Vec2 at, eng::Vec2 fall) {
    const PickupKind* kind = findPickupKind(item);
    // The kind is stored as hit points, and pickUpItems matches on it. It is not the item number:
    // the pages are items 5 and 6 but kinds 9 and 10.
    Enemy3* thing = Enemy3::creatEnemy(kind->frame, kind->kind);
    thing->markAsItem();
    thing->setPosition(at);
    // A fallen item leaves the list with the screen: it cannot be picked up unseen below it.
    eng::RefList<Enemy3>* items = itemArray;
    // The item leaves the list as the last step of the sequence, before moveEnemy's closing
    // deleteEnemy().
    thing->moveEnemy(eng::Sequence::create(
                         eng::MoveBy::create(kItemSeconds, fall),
                         eng::CallFunc::create([items, thing] { items->removeObject(thing); })),
                     true);
    addChild(thing, kPlayZ);
    itemArray->addObject(thing);
}

void ThirdPhaseController::strikeGenericBosses() {
    // Walks a copy, so the loop holds even if a death changes bossArray.
    for (Boss* boss : bossArray->snapshot()) {
        boss->clearBullets();
        boss->getEnemy()->cutHP(kRokDamage);
    }
    // Dead bodies must not stay listed: a further hit would make them explode again.
    bossArray->removeAllObjects();
}

void ThirdPhaseController::describeFields(eng::Fields& out) const {
    out.add("tick", tick);
    out.add("currentPhase", currentPhase);
    out.add("waveBossLeft", waveBossLeft);
    out.add("zhengzhiBossTipUnlocked", zhengzhiBossTipUnlocked);
    out.add("zhuanyeBossTipUnlocked", zhuanyeBossTipUnlocked);
    // The lists do not exist until init creates them, so a missing one is reported as 0.
    out.add("bosses", static_cast<int>(bossArray ? bossArray->count() : 0));
    out.add("items", static_cast<int>(itemArray ? itemArray->count() : 0));
}
