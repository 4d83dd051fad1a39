/*
 * Places a single boss through createEnemy, which also gives it its looping course, and ends the
 * fight when a caller of bossIsDying finds it worn down.
 */
#include "level2/CET6EnemyLayer.h"

#include "level2/Isprite.h"

CET6EnemyLayer* CET6EnemyLayer::create() {
    return eng::createAndInit<CET6EnemyLayer>();
}

bool CET6EnemyLayer::init() {
    if (!EnemyLayer::init())
        return false;
    boss = createEnemy(kBossKind, {winSize.width / 2, winSize.height - 100}, {0, 0});
    isOver = false;
    return true;
}

bool CET6EnemyLayer::bossIsDying() {
    // Testing isOver first makes the steps below run once.
    if (isOver || boss->getHP() > kDyingHP)
        return false;
    boss->getUnReachable();
    boss->setFireKind(0);
    isOver = true;
    return true;
}

void CET6EnemyLayer::describeFields(eng::Fields& out) const {
    EnemyLayer::describeFields(out);
    out.add("isOver", isOver);
}
