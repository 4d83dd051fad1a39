#include "level1/Bullet.h"

#include "play/RunThen.h"

Bullet* Bullet::creatBullet(const char* name) {
    return eng::createAndInit<Bullet>(name);
}

bool Bullet::init(const char* name) {
    return initWithSpriteFrameName(name);
}

void Bullet::setRunAction(eng::FiniteTimeAction* action) {
    runThen(this, action, [this] { deleteBullet(); });
}

void Bullet::deleteBullet() {
    removeFromParentAndCleanup(true);
}
