/*
 * Makes the third level's bullets with their starting type and damage, and holds the fire patterns
 * that heroes and bosses share.
 */
#include "level3/Bullet3.h"

#include "play/RunThen.h"

#include <utility>

namespace {

constexpr HeroShot kOne[] = {{0, 0, 2.0f}};
constexpr HeroShot kTwo[] = {{-10, 0, 2.0f}, {10, 0, 2.0f}};
constexpr HeroShot kFour[] = {{-12, 0, 2.0f}, {12, 0, 2.0f}, {-10, -200, 3.0f}, {10, 200, 3.0f}};

} // namespace

// The number is an index, not a bullet count: pattern 3 fires four.
const std::span<const HeroShot> kFourWayPatterns[4] = {{}, kOne, kTwo, kFour};

Bullet3* Bullet3::creatBullet(const char* name) {
    return eng::createAndInit<Bullet3>(name);
}

bool Bullet3::init(const char* name) {
    bulletDamage = 1;
    bulletType = 1;
    return BulletSprite::init(name);
}

void Bullet3::setRunAction(eng::FiniteTimeAction* action, std::function<void()> atEnd) {
    runThen(this, action, [this, atEnd = std::move(atEnd)] {
        // Runs before deleteBullet, so that the callback from BossLayer::launch drops the bullet
        // from its list while the bullet still stands.
        atEnd();
        deleteBullet();
    });
}

void Bullet3::describeFields(eng::Fields& out) const {
    out.add("bulletType", bulletType);
    out.add("bulletDamage", bulletDamage);
}
