// BulletSprite: what every level's bullet is: a sprite from a sheet frame that flies the move
// it is given and removes itself at the end. A level's bullet class adds its own factory and
// data (the third level's type and damage).
#pragma once

#include "engine/Engine.h"

class BulletSprite : public eng::Sprite {
public:
    using eng::Sprite::init;
    bool init(const char* name) { return initWithSpriteFrameName(name); }

    // Runs `action`, then deleteBullet().
    void setRunAction(eng::FiniteTimeAction* action);
    void deleteBullet();
};
