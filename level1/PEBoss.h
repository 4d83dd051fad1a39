// PEBoss: the physical-education boss that ends the first level. Hangs near the top, slides to
// the hero's x every 3 s, cycles through three fire patterns (9 s scattered, 9 s aimed, 6 s
// fan) and drops a bullet upgrade every 8 s. 400 hits destroy it; the logic layer's collision
// pass deals them.
#pragma once

#include "engine/Engine.h"

class PEBossArena;

class PEBoss : public eng::Layer {
public:
    static constexpr int kSpriteTag = 1;

    static PEBoss* create(PEBossArena& arena);
    using eng::Layer::init;
    bool init(PEBossArena& arena);
    // The boss walks in: its call, and the boss loop.
    void onEnter() override;

    void startMove();
    void shootModleController(float dt);
    void shootModleOne(float dt);
    void shootModleTwo(float dt);
    void shootModleThree(float dt);
    void removeBulletFormBulletArray(float dt);

    eng::RefList<eng::Sprite>* getBulletArray() const { return bulletArray; }
    eng::Rect getBOSSBundingBox() const;
    void cutHP();
    bool BossIsDead() const { return isDead; }
    void runBOSSDeadAction();
    void deleteBOSS();
    // Freezes the boss: its sprite's actions and all its timers stop.
    void stopBoss();
    // The summon's effect on the boss: its bullets go, the boss is unharmed.
    void removeAllBullet();

    void describeFields(eng::Fields& out) const override;

    int curHP = 400;
    bool isDead = false; // set by the hit that brings curHP to exactly 0
    eng::RefPtr<eng::RefList<eng::Sprite>> bulletArray; // bullets on the field
    int shootModle = 1;                                 // the current fire pattern, 1 to 3
    int modleTime = 0; // controller steps spent in the current pattern
    int propTime = 0;  // controller steps since the last pickup

private:
    eng::Sprite* bossSprite() const;
    // Where the hero is, or `otherwise` while there is none.
    eng::Vec2 heroAt(eng::Vec2 otherwise) const;
    PEBossArena* arena = nullptr; // the level that made the boss, its parent
    void fireBullet(const char* frame, eng::Vec2 start, eng::Vec2 target, float duration);
};

// Where the aimed shot fired from `boss` through `hero` meets y = -10. A hero straight below
// or above the boss gives a vertical line: the shot then falls straight down.
eng::Vec2 peBossAimTarget(eng::Vec2 boss, eng::Vec2 hero);
