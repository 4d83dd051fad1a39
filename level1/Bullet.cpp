/*
 * Builds a bullet through createAndInit, passing on the sheet frame name.
 */
#include "level1/Bullet.h"

Bullet* Bullet::creatBullet(const char* name) {
    return eng::createAndInit<Bullet>(name);
}
