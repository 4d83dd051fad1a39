/*
 * Both ways out, the explosion and a finished move, end in deleteEnemy().
 */
#include "play/EnemySprite.h"

#include "play/Explosion.h"
#include "play/RunThen.h"

void EnemySprite::runEnemyDeadAction() {
    explodeThen(this, [this] { deleteEnemy(); });
}

void EnemySprite::deleteEnemy() {
    // The path may still run beside the explosion; whichever ends first stops the other's pending
    // call.
    stopAllActions();
    removeFromParentAndCleanup(true);
}

void EnemySprite::moveThenDelete(eng::FiniteTimeAction* action) {
    runThen(this, action, [this] { deleteEnemy(); });
}
