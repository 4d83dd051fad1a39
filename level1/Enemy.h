// Enemy: a first-level enemy. Flies the straight path it is given and leaves the screen when
// that ends; explodes when a bullet takes its last hit point. Whether it still takes part in
// collisions is the logic layer's enemy list's business, not the enemy's.
#pragma once

#include "engine/Engine.h"

class Enemy : public eng::Sprite {
public:
    static Enemy* creatEnemy(const char* name, int hp);
    using eng::Sprite::init;
    bool init(const char* name);
    void initEnemy(int hp);

    // Runs `action`, then deleteEnemy().
    void moveEnemy(eng::FiniteTimeAction* action);
    // One bullet hit; the hit that brings curHP to exactly 0 sets isDead and explodes.
    void cutHP();
    // The explosion, beside the path action (which keeps running); deleteEnemy() after it.
    void runEnemyDeadAction();
    // Stops every action and leaves the parent; the enemy list is left alone.
    void deleteEnemy();

    void describeFields(eng::Fields& out) const override;

    int curHP = 0;
    bool isDead = false; // set only by a bullet hit; rams and summons kill without it
};

// The wall of phase 4: 7 columns of 5 enemies with 1000 hit points each, added to `controller`
// with z 2 and appended to `list`.
void creatFullScreenEnemy(eng::Node* controller, eng::RefList<Enemy>* list);
