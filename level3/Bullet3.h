// Bullet3: every bullet of the third level, the hero's and the bosses'. Carries a type (the
// level's right and wrong answers) and a damage, flies the move it is given and removes itself
// at the end.
//
// Types: 0 wrong (the hero's absorbed bullets, "eclipse.png"), 1 right or harmful, 5 the copy
// boss's right answers, 6 its wrong answers. What each does on a hit is the collision pass's.
#pragma once

#include "play/BulletSprite.h"
#include "play/PhaseHeroLayer.h"

#include <functional>
#include <span>

class Bullet3 : public BulletSprite {
public:
    static Bullet3* creatBullet(const char* name);
    bool init(const char* name);

    using BulletSprite::setRunAction;
    // Runs `action`, then `atEnd`, then deleteBullet().
    void setRunAction(eng::FiniteTimeAction* action, std::function<void()> atEnd);

    void setBulletType(int type) { bulletType = type; }
    int getBulletType() const { return bulletType; }
    int getBulletDamage() const { return bulletDamage; }

    void describeFields(eng::Fields& out) const override;

    int bulletDamage = 1; // every bullet of the game keeps 1
    int bulletType = 1;
};

// The one-, two- and four-bullet patterns that the hero fires upwards and the generic bosses
// downwards, by pattern number (0 fires nothing).
extern const std::span<const HeroShot> kFourWayPatterns[4];

// One bullet of a boss's own volley: its picture (null for the boss's bullet picture) and
// type, then its path as the hero's: from beside the boss's centre, 20 above it, falling 1000
// while drifting sideways by drift + driftOfW * W.
struct Shot {
    const char* frame;
    int type;
    float dx;
    float drift;
    float driftOfW;
    float seconds;
};
