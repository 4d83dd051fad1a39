/*
 * Sets up six guards of kinds 5 to 10 and the exam above them, then checks each destroyed guard
 * against nextGuardKind. A right guess raises that number; the first wrong one sets orderBroken
 * for good and changes the fire of the guards still listed.
 */
#include "level2/CET4EnemyLayer.h"

#include "level2/Isprite.h"

namespace {

constexpr int kRing = 6;

} // namespace

CET4EnemyLayer* CET4EnemyLayer::create() {
    return eng::createAndInit<CET4EnemyLayer>();
}

bool CET4EnemyLayer::init() {
    if (!EnemyLayer::init())
        return false;
    const float w = winSize.width, h = winSize.height;
    orderBroken = false;
    nextGuardKind = kFirstGuard;
    guards = eng::RefList<Isprite>::create();
    for (int n = 0; n < kGuards; ++n) {
        // Guard 0 stands at (50, h - 150), guard 1 at (130, h - 50), and so on up to x 450.
        const bool lower = n % 2 == 0;
        Isprite* guard =
            createEnemy(kFirstGuard + n, {n * 80.0f + 50, lower ? h - 150 : h - 50}, {0, 0});
        if (lower)
            guard->setFireKind(0);
        guards->addObject(guard);
    }
    Isprite* exam = Isprite::createIspriteWithKind(kBossKind);
    exam->setPosition(w / 2, h - 100);
    exam->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(4, {w - 100, h - 100}), eng::MoveTo::create(4, {100, h - 100}))));
    // Added directly, not through createEnemy, so the exam is not in enemyArray.
    addChild(exam);
    boss = exam;
    return true;
}

void CET4EnemyLayer::destroyEnemy(Isprite* enemy) {
    if (!enemy)
        return;
    // Keeps the guard alive while both lists and the layer let go of it.
    eng::RefPtr<Isprite> keep(enemy);
    deadPos = enemy->getPosition();
    if (!orderBroken) {
        if (enemy->getKind() == nextGuardKind) {
            nextGuardKind += 1;
        } else {
            // Example: if kind 7 falls while 6 is due, the rest switch to rings.
            orderBroken = true;
            for (Isprite* guard : *guards)
                guard->setFireKind(kRing);
        }
    }
    guards->removeObject(enemy);
    EnemyLayer::destroyEnemy(enemy);
}

void CET4EnemyLayer::removeBoss() {
    if (!boss)
        return;
    boss->stopAllActions();
    removeChild(boss, true);
    boss = nullptr;
}

void CET4EnemyLayer::describeFields(eng::Fields& out) const {
    EnemyLayer::describeFields(out);
    out.add("orderBroken", orderBroken);
    out.add("nextGuardKind", nextGuardKind);
    out.add("guards", static_cast<int>(guards ? guards->count() : 0));
}
