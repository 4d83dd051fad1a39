// Enemy: a first-level enemy. Flies the straight path it is given and leaves the screen when
// that ends; explodes when a bullet takes its last hit point (isDead is set only by such a hit;
// rams and summons kill without it). Whether it still takes part in collisions is the logic
// layer's enemy list's business, not the enemy's.
#pragma once

#include "play/EnemySprite.h"

class Enemy : public EnemySprite {
public:
    static Enemy* creatEnemy(const char* name, int hp);

    // Runs `action`, then deleteEnemy().
    void moveEnemy(eng::FiniteTimeAction* action);
    // One bullet hit; the hit that brings curHP to exactly 0 sets isDead and explodes.
    void cutHP();

    void describeFields(eng::Fields& out) const override;
};

// The wall of phase 4: 7 columns of 5 enemies with 1000 hit points each, added to `controller`
// with z 2 and appended to `list`.
void creatFullScreenEnemy(eng::Node* controller, eng::RefList<Enemy>* list);
