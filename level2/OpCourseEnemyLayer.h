// OpCourseEnemyLayer: the elective-course boss of stage 2. The boss cannot be shot; every 5 s
// it sends three course minions, and only the minions shot down wear it down or heal it.
#pragma once

#include "level2/EnemyLayer.h"

class OpCourseEnemyLayer : public EnemyLayer {
public:
    static constexpr int kBossKind = 13;
    static constexpr int kHealer = 14; // shot down: the boss gains a hit point
    static constexpr int kHurter = 15; // shot down: the boss loses one
    static constexpr int kNeutral = 16;

    static OpCourseEnemyLayer* create();
    bool init() override;

    // At a minion's course end, and at the end of the explosion of anything shot down here.
    void destroyEnemy(Isprite* enemy) override;
    virtual bool getIsOver() const { return isOver; }
    virtual eng::Vec2 getBOSSDeadPos() const { return bossDeadPos; }
    // Three random minions from the boss, fanning out downwards; nothing once it is defeated.
    void shoot();

    Isprite* getBoss() const { return boss; }
    void describeFields(eng::Fields& out) const override;

private:
    Isprite* boss = nullptr; // also listed; null once defeated
    bool isOver = false;
    eng::Vec2 bossDeadPos;
};
