/*
 * Gives a sprite its hit points when it is made and takes them away on hits, starting the death
 * action when cutHitPoints reports a death.
 */
#include "level3/Enemy3.h"

#include "play/HitPoints.h"

Enemy3* Enemy3::creatEnemy(const char* name, int hp) {
    Enemy3* enemy = eng::createAndInit<Enemy3>(name);
    // Hit points are set only on a sprite that was made; a failure passes on as null, which
    // BossLayer::initBoss tests for.
    if (enemy)
        enemy->initEnemy(hp);
    return enemy;
}

void Enemy3::moveEnemy(eng::FiniteTimeAction* action, bool removeAtEnd) {
    if (removeAtEnd)
        moveThenDelete(action);
    else
        runAction(eng::Sequence::create(action));
}

void Enemy3::cutHP(int damage) {
    if (cutHitPoints(curHP, isDead, damage, DeathLine::ZeroOrBelow))
        runEnemyDeadAction();
}

void Enemy3::describeFields(eng::Fields& out) const {
    if (item) {
        out.add("kind", curHP);
        return;
    }
    out.add("curHP", curHP);
    out.add("isDead", isDead);
}
