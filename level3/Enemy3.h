// Enemy3: every sprite of the third level that carries hit points: the body of each boss and
// every falling item, whose hit points hold the item's kind (5 to 10).
#pragma once

#include "play/EnemySprite.h"

class Enemy3 : public EnemySprite {
public:
    static Enemy3* creatEnemy(const char* name, int hp);

    // removeAtEnd: runs `action`, then deleteEnemy(); otherwise the sprite stays where the
    // action leaves it.
    void moveEnemy(eng::FiniteTimeAction* action, bool removeAtEnd);
    // NOTE: isDead is not looked at first: a body hit after its death counts on below 0 and
    // explodes again; the callers keep dead bodies out of their lists.
    void cutHP(int damage);
    int getCurHP() const { return curHP; }
    void setCurHP(int hp) { curHP = hp; }

    // A falling item reports its kind rather than hit points.
    void markAsItem() { item = true; }
    void describeFields(eng::Fields& out) const override;

private:
    bool item = false;
};
