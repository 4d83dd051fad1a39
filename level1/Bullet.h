// Bullet: one of the hero's bullets in the first level.
#pragma once

#include "play/BulletSprite.h"

class Bullet : public BulletSprite {
public:
    // A bullet from the sheet frame `name`.
    static Bullet* creatBullet(const char* name);
};
