// CET4EnemyLayer: the CET-4 exam of stage 5: six guards in a zigzag that must be shot down in
// kind order; the first that falls out of order turns the rest into ring shooters. The exam
// itself sways above them and can neither be hit nor hurt.
#pragma once

#include "level2/EnemyLayer.h"

class CET4EnemyLayer : public EnemyLayer {
public:
    static constexpr int kFirstGuard = 5;
    static constexpr int kGuards = 6;
    static constexpr int kBossKind = 11;

    static CET4EnemyLayer* create();
    bool init() override;

    // At the end of a guard's explosion: the order is judged here.
    void destroyEnemy(Isprite* enemy) override;
    virtual eng::Sprite* getBoss() const { return boss; }
    void removeBoss();

    bool getOrderBroken() const { return orderBroken; }
    int getNextGuardKind() const { return nextGuardKind; }
    eng::RefList<Isprite>* getGuards() const { return guards; }
    void describeFields(eng::Fields& out) const override;

private:
    eng::RefPtr<eng::RefList<Isprite>> guards; // the guards still alive
    eng::Sprite* boss = nullptr;               // a child; null after removeBoss()
    bool orderBroken = false;
    int nextGuardKind = kFirstGuard;
};
