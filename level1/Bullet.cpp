#include "level1/Bullet.h"

Bullet* Bullet::creatBullet(const char* name) {
    return eng::createAndInit<Bullet>(name);
}

bool Bullet::init(const char* name) {
    return initWithSpriteFrameName(name);
}

void Bullet::setRunAction(eng::FiniteTimeAction* action) {
    runAction(eng::Sequence::create(action, eng::CallFunc::create([this] { deleteBullet(); })));
}

void Bullet::deleteBullet() {
    removeFromParentAndCleanup(true);
}
