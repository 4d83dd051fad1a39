// CET6EnemyLayer: the CET-6 exam of stage 6, a boss firing rings. Worn down to 49 hit points
// it stops, silent and unhurtable, and the hero fails the exam.
#pragma once

#include "level2/EnemyLayer.h"

class CET6EnemyLayer : public EnemyLayer {
public:
    static constexpr int kBossKind = 12;
    static constexpr int kDyingHP = 49;

    static CET6EnemyLayer* create();
    bool init() override;

    virtual bool getIsOver() const { return isOver; }
    // True once: at the first call that finds the boss at 49 hit points or fewer.
    bool bossIsDying();

    Isprite* getBoss() const { return boss; }
    void describeFields(eng::Fields& out) const override;

private:
    eng::RefPtr<Isprite> boss; // held: it stays readable even if it was shot down
    bool isOver = false;
};
