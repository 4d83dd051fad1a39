// PEBossArena: what the PE boss needs of the level it fights in. The logic layer hands itself
// over when it makes the boss, so that the boss never looks for its parent.
#pragma once

class Hero;

class PEBossArena {
public:
    // The hero the boss slides to and aims at, or null while there is none.
    virtual const Hero* bossTarget() const = 0;
    // A pickup of `kind` falls onto the field (the boss's gift of a bullet upgrade).
    virtual void addPropIntoGame(int kind) = 0;

protected:
    ~PEBossArena() = default;
};
