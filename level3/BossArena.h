// BossArena: what the third level's bosses need of the level they fight in. The logic layer
// hands itself over when it makes a boss (and a boss to the escorts it makes), so that no boss
// looks for its parent.
#pragma once

#include "engine/Engine.h"

class Boss;
class Hero3;

class BossArena {
public:
    // The hero the big bosses glide above and the copy boss watches, or null while there is none.
    virtual const Hero3* bossTarget() const = 0;
    // A notebook page (newItem's 5 or 6) falls from `at`, where a boss died.
    virtual void dropPage(int page, eng::Vec2 at) = 0;
    // `boss` joins the bosses that collide and that the whistle strikes.
    virtual void listBoss(Boss* boss) = 0;
    // The software boss has ended its fight: the level goes to its ending.
    virtual void endFight() = 0;

protected:
    ~BossArena() = default;
};

// What an escort follows: the boss that summoned it.
class EscortLeader {
public:
    virtual eng::Vec2 leaderPosition() const = 0;
    // A beaten leader's escorts stop where they are.
    virtual bool leaderDown() const = 0;

protected:
    ~EscortLeader() = default;
};
