/*
 * Ends a bullet's flight by chaining its removal behind the move it runs.
 */
#include "play/BulletSprite.h"

#include "play/RunThen.h"

void BulletSprite::setRunAction(eng::FiniteTimeAction* action) {
    runThen(this, action, [this] { deleteBullet(); });
}

void BulletSprite::deleteBullet() {
    removeFromParentAndCleanup(true);
}
