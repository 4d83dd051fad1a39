// BossLayer: what the third level's three bosses share: a layer that owns one body (an Enemy3,
// tag 1, made on first use and kept referenced until the boss goes, so it can still be read
// after it has exploded) and the bullets it fires, with their list and its cleanup.
#pragma once

#include "engine/Engine.h"
#include "level3/BossArena.h"
#include "level3/Bullet3.h"
#include "level3/Enemy3.h"

#include <span>
#include <string>

class BossLayer : public eng::Layer {
public:
    static constexpr int kBodyTag = 1;

    // The body; made with the boss's starting hit points on the first call.
    Enemy3* getEnemy();
    eng::Vec2 getBossPosition() const;
    eng::RefList<Bullet3>* getBulletArray() const { return bulletArray; }

    // Every frame: bullets fired from above the top edge leave the list at once, as they climb
    // past it on the way down; they fall on through the screen without colliding.
    void removeBulletFormBulletArray(float dt);
    // Stops every bullet, takes it off the screen and out of the list.
    void clearBullets();

protected:
    // Steps the three bosses share: base layer, the body at (W / 4, H), the list, no touches;
    // `arena` is the level the boss fights in.
    bool initBoss(const char* name, int bodyHP, BossArena& arena);
    // Fires `volley` from the body downwards, in its order; each bullet leaves the list when
    // its course ends. Shots that name no picture use `frame`.
    void fireFromBody(std::span<const Shot> volley, const char* frame);
    // The same with one of the shared patterns: every bullet of `frame` and of type 1.
    void fireFromBody(std::span<const HeroShot> pattern, const char* frame);
    // One step of gliding along the line 100 below the top edge to above the hero; it chains
    // itself until the body's actions stop.
    void followHeroAlongTop();
    eng::Node* bodyNode() const { return getChildByTag(kBodyTag); }

    BossArena* arena = nullptr; // the level that made the boss, for as long as it is on it
    eng::RefPtr<eng::RefList<Bullet3>> bulletArray;
    eng::RefPtr<Enemy3> enemy;
    std::string enemyName;
    int bodyHP = 120;

private:
    void launch(const char* frame, int type, eng::Vec2 start, eng::Vec2 by, float seconds);
};

// The hero's x clamped the way the bosses aim at it: beyond the right edge comes back 10 inside,
// then below 0 becomes 10.
float clampAimX(float x, float w);
