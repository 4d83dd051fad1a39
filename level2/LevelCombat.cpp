// The level's combat: its timers, the two fire timers and the fire patterns, single bullets
// and their courses, props, the HUD's IQ and the strike of Rok father. It calls nothing of the
// collision pass (LevelCollision.cpp) or of the level's life (Level.cpp), which stand on it.
#include "level2/EnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/Isprite.h"
#include "level2/Item.h"
#include "level2/Level.h"
#include "level2/ShotFlight.h"
#include "play/Sounds.h"
#include "ui/HudLayer.h"

#include <cmath>

namespace {

constexpr float kTickSeconds = 0.1f;
constexpr float kCleanUpSeconds = 10.0f;
constexpr float kHeroFireSeconds = 0.3f;
constexpr float kEnemyFireSeconds = 2.0f;
constexpr int kCourse = 1000;
constexpr int kShotZ = 6;

enum class Spread {
    Fan,   // the shots below, at the shooter's direction plus their turn
    Aimed, // one shot toward the target
    Ring,  // 18 shots all around, whatever the direction
};
struct Shot {
    float dx;  // start beside the shooter
    int dTurn; // degrees added to the shooter's direction
};
// A fan reads one entry of shots per count, so it can have at most four. Aimed and Ring do not
// read the entries.
struct FirePattern {
    Spread spread;
    int count;
    Shot shots[4];
};
// By fire kind 0 to 6; any other kind fires nothing.
constexpr FirePattern kFirePatterns[] = {
    {Spread::Fan, 0, {}},
    {Spread::Fan, 1, {{0, 0}}},
    {Spread::Fan, 2, {{-20, 0}, {20, 0}}},
    {Spread::Fan, 3, {{-20, 10}, {0, 0}, {20, -10}}},
    {Spread::Fan, 4, {{-60, 10}, {-20, 0}, {20, 0}, {60, -10}}},
    {Spread::Aimed, 1, {{0, 0}}},
    {Spread::Ring, 18, {}},
};
// 18 shots 20 degrees apart close the circle: 0, 20 and so on up to 340.
constexpr int kRingStep = 20;

// The prop's sway: 50 points to each side of its start, sinking 80 points every 4 s.
eng::RepeatForever* propSway() {
    // The sideways moves add up to zero (-50 + 100 - 50), so the prop sways about its starting x
    // however often this repeats.
    return eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(1, {-50, -20}),
                                                            eng::MoveBy::create(2, {100, -40}),
                                                            eng::MoveBy::create(1, {-50, -20})));
}

} // namespace

void Level::startTimers() {
    scheduleUpdate();
    schedule(&Level::clearUserless, kCleanUpSeconds);
    tick = 0;
    stageStartTick = 0;
    schedule(&Level::timer, kTickSeconds);
}

void Level::stopTimers() {
    unscheduleUpdate();
    unschedule(&Level::clearUserless);
    unschedule(&Level::timer);
}

HudLayer* Level::getHud() const {
    return dynamic_cast<HudLayer*>(getChildByTag(kHudTag));
}

EnemyLayer* Level::getDefaultEnemyLayer() const {
    return dynamic_cast<EnemyLayer*>(getChildByTag(kDefaultEnemyLayerTag));
}

void Level::showHeroBlood() {
    if (HudLayer* hud = getHud())
        hud->setHeroBlood(heroLayer->getHeroHP());
}

void Level::heroStartFire() {
    schedule(&Level::heroAutoFire, kHeroFireSeconds);
}

void Level::heroStopFire() {
    unschedule(&Level::heroAutoFire);
}

void Level::heroAutoFire(float) {
    // Fire kind 0 adds no bullet, so comparing the counts keeps an empty volley silent.
    const std::size_t before = heroBullets->count();
    createBullets(heroLayer->getHero(), nullptr);
    if (heroBullets->count() > before)
        playSound(sounds::heroShot); // one sound for the volley, however many shots
}

void Level::enemyStartFire() {
    schedule(&Level::enemyAutoFire, kEnemyFireSeconds);
}

void Level::enemyStopFire() {
    unschedule(&Level::enemyAutoFire);
}

void Level::enemyAutoFire(float) {
    // Goes along as the target, which only the aimed pattern reads; the others go by the shooter's
    // own direction.
    Isprite* hero = heroLayer->getHero();
    for (EnemyLayer* layer : *enemyLayers)
        for (Isprite* enemy : *layer->getEnemyArray())
            createBullets(enemy, hero);
}

void Level::createBullets(Isprite* shooter, Isprite* target) {
    const int fireKind = shooter->getFireKind();
    // The fire kind is used as an index into the table, so a value outside 0 to 6 must stop here.
    if (fireKind < 0 || fireKind >= static_cast<int>(std::size(kFirePatterns)))
        return;
    const FirePattern& pattern = kFirePatterns[fireKind];
    const eng::Vec2 at = shooter->getBulletPos();
    const int d = shooter->getDirection();
    switch (pattern.spread) {
    case Spread::Fan:
        for (int i = 0; i < pattern.count; ++i) {
            // For the hero, facing 90, pattern 3 sends shots at 100 degrees from 20 points left,
            // 90 from the middle and 80 from 20 points right, so they spread as they rise.
            const eng::Vec2 from{at.x + pattern.shots[i].dx, at.y};
            createABullet(shooter, from,
                          getBulletFinalPos(from, kCourse, d + pattern.shots[i].dTurn));
        }
        break;
    case Spread::Aimed:
        // The hero's volley passes no target, so an aimed pattern would fire nothing for him.
        if (target)
            createABullet(shooter, at, getBulletFinalPos(at, kCourse, target->getPosition()));
        break;
    case Spread::Ring:
        for (int i = 0; i < pattern.count; ++i)
            createABullet(shooter, at, getBulletFinalPos(at, kCourse, i * kRingStep));
        break;
    }
}

eng::Vec2 Level::getBulletFinalPos(eng::Vec2 from, int distance, int angle) {
    // Angles are not wrapped: 360 or -10 gives back the start, and a bullet sent there stays in
    // place for its whole time. A direction plus its turn must stay within 0 to 359. At 90 degrees
    // the end lies 1000 points straight up.
    if (angle < 0 || angle >= 360)
        return from;
    const double r = angle * 3.1415926 / 180;
    const float s = static_cast<float>(std::sin(r));
    const float c = static_cast<float>(std::cos(r));
    return {from.x + distance * c, from.y + distance * s};
}

eng::Vec2 Level::getBulletFinalPos(eng::Vec2 from, int distance, eng::Vec2 toward) {
    return EnemyLayer::getEnemyFinalPos(from, distance, toward);
}

void Level::createABullet(Isprite* shooter, eng::Vec2 from, eng::Vec2 to) {
    const bool byHero = shooter->getKind() == Isprite::kHero;
    Item* bullet = Item::createItemWithKindAndEffect(Item::kBullet, byHero ? Item::kHeroBullet
                                                                           : Item::kEnemyBullet);
    bullet->setPosition(from);
    flights->launch(
        ShotFlight::create(static_cast<float>(shooter->getBulletSpeed()), to, this, byHero),
        bullet);
    addChild(bullet, kShotZ);
    (byHero ? heroBullets : enemyBullets)->addObject(bullet);
}

namespace {

// Out of `list` and off `level`, its actions stopped.
void takeOff(eng::Node* level, eng::RefList<Item>* list, Item* item) {
    if (!item)
        return;
    // The list and the level may hold the last references. This one keeps the item alive until the
    // function ends.
    eng::RefPtr<Item> keep(item);
    list->removeObject(item);
    // An item that is no longer a child of the level just leaves the list.
    if (item->getParent() == level) {
        item->stopAllActions();
        level->removeChild(item, true);
    }
}

} // namespace

void Level::destroyHeroBullet(Item* bullet) {
    takeOff(this, heroBullets, bullet);
}

void Level::destroyEnemyBullet(Item* bullet) {
    takeOff(this, enemyBullets, bullet);
}

void Level::createProp(int effect, eng::Vec2 position) {
    Item* prop = Item::createItemWithKindAndEffect(Item::kProp, effect);
    // An effect without a row in the item table makes no prop, and the field stays as it was.
    if (!prop)
        return;
    prop->setPosition(position);
    prop->runAction(propSway());
    addChild(prop, kShotZ);
    props->addObject(prop);
}

void Level::removeProp(Item* prop) {
    takeOff(this, props, prop);
}

void Level::heroSkill() {
    if (EnemyLayer* layer = getDefaultEnemyLayer()) {
        // Works on a snapshot, as killEnemy() leads to destroyEnemy(), which changes the list.
        // Only the default layer is struck; enemies on other layers stay.
        for (Isprite* enemy : layer->getEnemyArray()->snapshot()) {
            // Struck once: it drops nothing, fires no more and takes no second kill.
            if (enemy->isDead())
                continue;
            // Marked dead before the explosion: the enemy may stay listed while it runs, and the
            // collision pass and the volleys then pass it over.
            enemy->strikeDown();
            layer->killEnemy(enemy);
        }
    }
    // The enemy bullets in flight go too, from whichever layer they were fired; the hero's stay.
    while (!enemyBullets->empty())
        takeOff(this, enemyBullets, enemyBullets->objectAtIndex(0));
}

void Level::clearEnemy() {
    EnemyLayer* layer = getDefaultEnemyLayer();
    if (!layer)
        return;
    eng::RefList<Isprite>* enemies = layer->getEnemyArray();
    // Enemies leave directly, without killEnemy(), so there is no explosion and no drop. Stopping
    // their actions also ends the flight path before the sprite goes.
    while (!enemies->empty()) {
        eng::RefPtr<Isprite> enemy = enemies->objectAtIndex(0);
        enemies->removeObjectAtIndex(0);
        enemy->stopAllActions();
        layer->removeChild(enemy, true);
    }
    while (!enemyBullets->empty())
        takeOff(this, enemyBullets, enemyBullets->objectAtIndex(0));
}
