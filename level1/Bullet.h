// Bullet: one of the hero's bullets. Flies the move it is given and removes itself at the end.
#pragma once

#include "engine/Engine.h"

class Bullet : public eng::Sprite {
public:
    // A bullet from the sheet frame `name`.
    static Bullet* creatBullet(const char* name);
    using eng::Sprite::init;
    bool init(const char* name);

    // Runs `action`, then deleteBullet().
    void setRunAction(eng::FiniteTimeAction* action);
    void deleteBullet();
};
