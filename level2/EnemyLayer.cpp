/*
 * Creates enemies by kind, starts them on the course for that kind and removes them again.
 * createEnemy puts each one both in enemyArray and among the layer's children, and destroyEnemy
 * undoes both. An enemy gets there at the end of its flight or, through killEnemy, after its
 * explosion. Subclasses override destroyEnemy to add their own rules.
 */
#include "level2/EnemyLayer.h"

#include "level2/Isprite.h"
#include "play/Explosion.h"

#include <cmath>

namespace {

constexpr int kEnemyZ = 1;
// Flight length in points for kinds 1 and 3. The duration in autoAction divides a literal 1000, so
// change both together or the speed shifts.
constexpr float kCourse = 1000;

eng::RepeatForever* forever(std::vector<eng::FiniteTimeAction*> steps) {
    return eng::RepeatForever::create(eng::Sequence::createWithList(steps));
}

// The guards' 80-point sway, first to the side of `first`.
eng::RepeatForever* sway(float first) {
    // The two moves cancel out, so repeating them does not let a guard drift.
    return forever({eng::MoveBy::create(1, {first, 0}), eng::DelayTime::create(1),
                    eng::MoveBy::create(1, {-first, 0}), eng::DelayTime::create(1)});
}

} // namespace

EnemyLayer* EnemyLayer::create() {
    return eng::createAndInit<EnemyLayer>();
}

bool EnemyLayer::init() {
    if (!eng::Layer::init())
        return false;
    enemyArray = eng::RefList<Isprite>::create();
    deadPos = {0, 0};
    winSize = eng::Director::getInstance()->getWinSize();
    return true;
}

Isprite* EnemyLayer::createEnemy(int kind, eng::Vec2 start, eng::Vec2 target) {
    Isprite* enemy = Isprite::createIspriteWithKind(kind);
    if (!enemy)
        return nullptr;
    enemy->setPosition(start);
    // Kinds without a course get null and stay where they were put.
    if (eng::Action* path = autoAction(enemy, start, target))
        enemy->runAction(path);
    addChild(enemy, kEnemyZ);
    enemyArray->addObject(enemy);
    return enemy;
}

// From (0, 0) toward (30, 40) with distance 1000 the length is 50, which gives (600, 800). Offsets
// are cut to whole points first; if both become 0 there is no direction, and returning the start
// avoids a division by zero.
eng::Vec2 EnemyLayer::getEnemyFinalPos(eng::Vec2 from, int distance, eng::Vec2 toward) {
    const int dx = static_cast<int>(toward.x - from.x);
    const int dy = static_cast<int>(toward.y - from.y);
    const float length = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (length == 0)
        return from;
    return {from.x + distance * dx / length, from.y + distance * dy / length};
}

// The duration is worked out before the kind is looked at, so the flying speed must not be 0 even
// for kinds that only sway.
eng::Action* EnemyLayer::autoAction(Isprite* enemy, eng::Vec2 start, eng::Vec2 target) {
    const float w = winSize.width, h = winSize.height;
    // Whole seconds: 1000 / 300 gives 3 s, 1000 / 50 gives 20 s.
    const float seconds = static_cast<float>(1000 / enemy->getFlyingSpeed());
    // Leaving at the end of a flight skips the explosion but still goes through the virtual
    // destroyEnemy.
    auto thenGone = [this, enemy] { destroyEnemy(enemy); };
    switch (enemy->getKind()) {
    case 1:
        return eng::Sequence::create(eng::MoveBy::create(seconds, {0, -kCourse}),
                                     eng::CallFunc::create(thenGone));
    case 3:
        return eng::Sequence::create(
            eng::MoveTo::create(seconds, getEnemyFinalPos(start, (int)kCourse, target)),
            eng::CallFunc::create(thenGone));
    case 5:
    case 7:
    case 9:
        return sway(80);
    case 6:
    case 8:
    case 10:
        return sway(-80);
    case 12:
    case 13:
        // These are absolute points, an 8 s loop that ends at the top centre, where CET6EnemyLayer
        // starts its boss.
        return forever({eng::MoveTo::create(2, {w, h - 150}), eng::MoveTo::create(4, {0, h - 150}),
                        eng::MoveTo::create(2, {w / 2, h - 100})});
    case 17:
        return forever({eng::MoveBy::create(2, {100, 0}), eng::MoveBy::create(2, {-100, 0})});
    default:
        return nullptr;
    }
}

void EnemyLayer::destroyEnemy(Isprite* enemy) {
    if (!enemy)
        return;
    // Held: leaving the list may drop the last reference while the layer still needs it.
    eng::RefPtr<Isprite> keep(enemy);
    enemyArray->removeObject(enemy);
    // After an earlier removal the parent is no longer this layer, so a repeated call takes
    // nothing away twice.
    if (enemy->getParent() == this) {
        enemy->stopAllActions();
        removeChild(enemy, true);
    }
}

void EnemyLayer::killEnemy(Isprite* enemy) {
    // Noted at the moment of the kill, before the explosion runs.
    deadPos = enemy->getPosition();
    // Virtual: the special layers judge what fell when its explosion ends.
    explodeThen(enemy, [this, enemy] { destroyEnemy(enemy); });
}

void EnemyLayer::describeFields(eng::Fields& out) const {
    out.add("enemies", static_cast<int>(enemyArray ? enemyArray->count() : 0));
    out.add("deadPosX", deadPos.x);
    out.add("deadPosY", deadPos.y);
}
