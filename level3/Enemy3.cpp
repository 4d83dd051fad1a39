#include "level3/Enemy3.h"

#include "play/Explosion.h"
#include "play/HitPoints.h"
#include "play/RunThen.h"

Enemy3* Enemy3::creatEnemy(const char* name, int hp) {
    Enemy3* enemy = eng::createAndInit<Enemy3>(name);
    if (enemy)
        enemy->initEnemy(hp);
    return enemy;
}

bool Enemy3::init(const char* name) {
    return initWithSpriteFrameName(name);
}

void Enemy3::initEnemy(int hp) {
    curHP = hp;
    isDead = false;
}

void Enemy3::moveEnemy(eng::FiniteTimeAction* action, bool removeAtEnd) {
    if (removeAtEnd)
        runThen(this, action, [this] { deleteEnemy(); });
    else
        runAction(eng::Sequence::create(action));
}

void Enemy3::cutHP(int damage) {
    if (cutHitPoints(curHP, isDead, damage, DeathLine::ZeroOrBelow))
        runEnemyDeadAction();
}

void Enemy3::deleteEnemy() {
    stopAllActions();
    removeFromParentAndCleanup(true);
}

void Enemy3::runEnemyDeadAction() {
    explodeThen(this, [this] { deleteEnemy(); });
}

void Enemy3::describeFields(eng::Fields& out) const {
    if (item) {
        out.add("kind", curHP);
        return;
    }
    out.add("curHP", curHP);
    out.add("isDead", isDead);
}
