/*
 * Runs the fight as bookkeeping on health. SecondLevel's stage test calls shoot(), whose minions
 * start at the boss and come back through destroyEnemy(), either shot down or at the end of their
 * course. There the minion's kind and health decide what happens to the boss. The boss's defeat
 * sets isOver and bossDeadPos, which the stage test reads to end the stage and place the prop.
 */
#include "level2/OpCourseEnemyLayer.h"

#include "level2/Isprite.h"
#include "play/RunThen.h"

#include <cstdlib>

namespace {

constexpr float kMinionSeconds = 20;
// Offsets from the start, not positions: 1000 points down in 20 s is 50 a second.
constexpr eng::Vec2 kMinionCourses[] = {{-300, -1000}, {0, -1000}, {300, -1000}};

} // namespace

OpCourseEnemyLayer* OpCourseEnemyLayer::create() {
    return eng::createAndInit<OpCourseEnemyLayer>();
}

bool OpCourseEnemyLayer::init() {
    if (!EnemyLayer::init())
        return false;
    const float w = winSize.width, h = winSize.height;
    boss = createEnemy(kBossKind, {w / 2, h - 100}, {0, 0});
    boss->getUnReachable();
    isOver = false;
    bossDeadPos = {0, 0};
    return true;
}

void OpCourseEnemyLayer::shoot() {
    if (isOver || !boss)
        return;
    for (const eng::Vec2& course : kMinionCourses) {
        // The draw of 0 to 2 gives kinds 14, 15 or 16, so the three constants must stay
        // consecutive.
        const int kind = kHealer + static_cast<int>(lrand48() % 3);
        Isprite* minion = createEnemy(kind, boss->getPosition(), {0, 0});
        runThen(minion, eng::MoveBy::create(kMinionSeconds, course),
                [this, minion] { destroyEnemy(minion); });
    }
}

void OpCourseEnemyLayer::destroyEnemy(Isprite* enemy) {
    if (!enemy)
        return;
    // Holds the enemy until the method returns, even if the base class drops the last other
    // reference.
    eng::RefPtr<Isprite> keep(enemy);
    // Only a minion shot down counts, not one at the end of its course.
    if (boss && enemy != boss && enemy->getHP() <= 0) {
        if (enemy->getKind() == kHealer) {
            boss->HPUp();
        } else if (enemy->getKind() == kHurter) {
            boss->setHP(boss->getHP() - 1);
            boss->runAction(Isprite::createHitBlink());
            boss->setVisible(true);
            // NOTE: the boss falls below 0, not at 0: the ninth net hurter from full health.
            if (boss->getHP() < 0) {
                bossDeadPos = boss->getPosition();
                Isprite* defeated = boss;
                // Cleared before the base call, so shoot() and later minions find no boss to act
                // on.
                boss = nullptr;
                isOver = true;
                EnemyLayer::destroyEnemy(defeated);
            }
        }
    }
    EnemyLayer::destroyEnemy(enemy);
}

void OpCourseEnemyLayer::describeFields(eng::Fields& out) const {
    EnemyLayer::describeFields(out);
    out.add("isOver", isOver);
    // A living boss can also show 0 here; isOver tells the two apart.
    out.add("bossHP", boss ? boss->getHP() : 0);
}
