#include "level2/EnemyLayer.h"

#include "level2/Isprite.h"
#include "play/Explosion.h"

#include <cmath>
#include <functional>

namespace {

constexpr int kEnemyZ = 1;
// Flight length in points for kinds 1 and 3. The duration in autoAction divides a literal 1000, so
// change both together or the speed shifts.
constexpr float kCourse = 1000;

eng::RepeatForever* forever(std::vector<eng::FiniteTimeAction*> steps) {
    return eng::RepeatForever::create(eng::Sequence::createWithList(steps));
}

// What a flight path is made from.
struct Flight {
    float seconds; // the course's time by the kind's flying speed
    eng::Vec2 start;
    eng::Vec2 target;
    eng::Size win;
    std::function<void()> thenGone; // the enemy leaves its layer
};
using PathMaker = eng::Action* (*)(const Flight&);

// Straight down, off the bottom.
eng::Action* fallDown(const Flight& f) {
    return eng::Sequence::create(eng::MoveBy::create(f.seconds, {0, -kCourse}),
                                 eng::CallFunc::create(f.thenGone));
}
// Toward the target and on, off the screen.
eng::Action* aimAtTarget(const Flight& f) {
    return eng::Sequence::create(
        eng::MoveTo::create(
            f.seconds, EnemyLayer::getEnemyFinalPos(f.start, static_cast<int>(kCourse), f.target)),
        eng::CallFunc::create(f.thenGone));
}
// The guards' 80-point sway, first to the side of `first`.
eng::Action* sway(float first) {
    return forever({eng::MoveBy::create(1, {first, 0}), eng::DelayTime::create(1),
                    eng::MoveBy::create(1, {-first, 0}), eng::DelayTime::create(1)});
}
eng::Action* swayRight(const Flight&) {
    return sway(80);
}
eng::Action* swayLeft(const Flight&) {
    return sway(-80);
}
// Across the top and back, then to its middle.
eng::Action* patrolTop(const Flight& f) {
    const float w = f.win.width, h = f.win.height;
    return forever({eng::MoveTo::create(2, {w, h - 150}), eng::MoveTo::create(4, {0, h - 150}),
                    eng::MoveTo::create(2, {w / 2, h - 100})});
}
// 100 points to the right and back.
eng::Action* pace(const Flight&) {
    return forever({eng::MoveBy::create(2, {100, 0}), eng::MoveBy::create(2, {-100, 0})});
}

struct FlightPath {
    int kind;
    PathMaker make;
};
// Every other kind stands still.
constexpr FlightPath kFlightPaths[] = {
    {1, fallDown},   {3, aimAtTarget}, {5, swayRight}, {7, swayRight},
    {9, swayRight},  {6, swayLeft},    {8, swayLeft},  {10, swayLeft},
    {12, patrolTop}, {13, patrolTop},  {17, pace},
};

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

eng::Action* EnemyLayer::autoAction(Isprite* enemy, eng::Vec2 start, eng::Vec2 target) {
    // Whole seconds: 1000 / 300 gives 3 s, 1000 / 50 gives 20 s.
    const float seconds = static_cast<float>(1000 / enemy->getFlyingSpeed());
    for (const FlightPath& path : kFlightPaths)
        if (path.kind == enemy->getKind())
            return path.make(
                {seconds, start, target, winSize, [this, enemy] { destroyEnemy(enemy); }});
    return nullptr;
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
