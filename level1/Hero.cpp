/*
 * Keeps the hero's blood and fire pattern and turns hits into weaker fire, a blink or death. The
 * layer below it gets its shots through firePattern and makeBullet, so a change of shootModle is
 * all that pickups and hits need to alter the fire.
 */
#include "level1/Hero.h"

namespace {

constexpr float kFireSeconds = 0.3f;
constexpr int kTopShootModle = 3;

// Every bullet climbs for 3 s.
constexpr HeroShot kOne[] = {{0, 0, 3.0f}};
constexpr HeroShot kTwo[] = {{-10, 0, 3.0f}, {10, 0, 3.0f}};
constexpr HeroShot kThree[] = {{0, 0, 3.0f}, {-20, -40, 3.0f}, {20, 40, 3.0f}};
// By shootModle; pattern 0 fires nothing.
constexpr std::span<const HeroShot> kFirePatterns[] = {{}, kOne, kTwo, kThree};

} // namespace

Hero* Hero::create() {
    return eng::createAndInit<Hero>();
}

bool Hero::init() {
    if (!initHeroLayer("hero1.png", kFireSeconds))
        return false;
    blood = 5;
    shootModle = 2;
    invincible = false;
    dead = false;
    return true;
}

std::span<const HeroShot> Hero::firePattern() const {
    // The value is an index into four patterns, 0 to 3, so anything else must stop here.
    if (shootModle < 0 || shootModle > kTopShootModle)
        return {};
    return kFirePatterns[shootModle];
}

Bullet* Hero::makeBullet() {
    return Bullet::creatBullet("bullet.png");
}

void Hero::addShootModle() {
    if (shootModle <= kTopShootModle - 1)
        shootModle += 1;
}

void Hero::cutShootModle() {
    if (shootModle > 1)
        shootModle -= 1;
}

// From 5 blood and pattern 2, one hit leaves 4 and 1; the next leaves 3 and still 1, as
// cutShootModle stops at 1.
void Hero::cutBlood() {
    if (invincible)
        return;
    blood -= 1;
    cutShootModle();
    if (blood == 0) {
        setHeroDead();
        return;
    }
    blinkInvincible();
}

void Hero::setHeroDead() {
    dead = true;
    runHeroDeadAction();
}

void Hero::runHeroDeadAction() {
    // Removal waits in a callback, while dead is already set.
    explodeHero([this] { deleteHero(); });
}

void Hero::deleteHero() {
    removeFromParentAndCleanup(true);
}

eng::Rect Hero::getHreoBunddingBox() const {
    const eng::Vec2 at = getHeroPosition();
    // At (100, 200) the box spans x 75 to 125 and y 150 to 175.
    return {at.x - 25, at.y - 50, 50, 25};
}

void Hero::describeFields(eng::Fields& out) const {
    out.add("blood", blood);
    out.add("invincible", invincible);
    out.add("dead", dead);
    out.add("shootModle", shootModle);
    out.add("bullets", static_cast<int>(bulletArray ? bulletArray->count() : 0));
}
