// CopyBoss: the political-course boss, the exam for which the hero copies the right answers.
// Glides along the top to stand above the hero; every second fires a volley: a pair of answers
// (one right, type 5; one wrong, type 6) that do not hurt but change the hero's bullets, or,
// while the hero's caught answers keep his bullets right, spreads of books (type 1) that hurt.
#pragma once

#include "level3/BossLayer.h"

class CopyBoss : public BossLayer {
public:
    static CopyBoss* creatBoss(const char* name, BossArena& arena);
    using eng::Layer::init;
    bool init(const char* name, BossArena& arena);

    void setShootModle(int modle) { shootModle = modle; }
    void startMove() { followHeroAlongTop(); }

    void shootWithShootModle(float dt);
    void timeController(float dt);
    void checkEnemy(float dt);

    void describeFields(eng::Fields& out) const override;

    int shootModle = 2; // the next volley, 0 to 5
    int timeCount = 0;  // seconds counted by timeController
    bool isDead = false;
};

// The copy boss's volleys by shootModle: 0 none, 1 the answers part, 2 they cross, 3 four
// books, 4 a fan of five opening to the right, 5 to the left.
extern const std::span<const Shot> kCopyBossVolleys[6];
