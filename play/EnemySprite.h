// EnemySprite: what every level's hit-point-carrying sprite is (the first level's enemies, the
// third level's boss bodies and items): a sprite from a sheet frame with curHP and isDead, that
// explodes and takes itself away. A level's class adds its factory, its moves and its hit:
//
//   void Enemy3::cutHP(int damage) {
//       if (cutHitPoints(curHP, isDead, damage, DeathLine::ZeroOrBelow)) runEnemyDeadAction(); }
//   void Enemy3::moveEnemy(eng::FiniteTimeAction* a, bool removeAtEnd) {
//       if (removeAtEnd) moveThenDelete(a); else runAction(eng::Sequence::create(a)); }
#pragma once

#include "engine/Engine.h"

class EnemySprite : public eng::Sprite {
public:
    using eng::Sprite::init;
    bool init(const char* name) { return initWithSpriteFrameName(name); }
    void initEnemy(int hp) {
        curHP = hp;
        isDead = false;
    }

    // The explosion, beside the path action (which keeps running); deleteEnemy() after it.
    void runEnemyDeadAction();
    // Stops every action and leaves the parent; the level's lists are left alone.
    void deleteEnemy();

    int curHP = 0;
    bool isDead = false;

protected:
    // Runs `action`, then deleteEnemy().
    void moveThenDelete(eng::FiniteTimeAction* action);
};
