// SoftwareBoss: the professional-course boss that ends the third level. Glides along the top
// above the hero and fires every second two straight "eclipse" bullets (type 0: they make the
// hero's bullets wrong) and two slanting "vs2012" ones (type 1: they hurt). As its body's hit
// points fall it summons two escorts (generic bosses) that hover below it and grow fiercer;
// once both are beaten the player has 300 frames to finish the body, or it heals and the
// escorts come back. With the body dead and the escorts gone it sends the level to its ending.
#pragma once

#include "level3/BossLayer.h"

class Boss;

class SoftwareBoss : public BossLayer, public EscortLeader {
public:
    static constexpr int kLeftEscortTag = 100;
    static constexpr int kRightEscortTag = 101;

    static SoftwareBoss* creatBoss(const char* name, BossArena& arena);
    using eng::Layer::init;
    bool init(const char* name, BossArena& arena);

    void startMove() { followHeroAlongTop(); }
    void shootWithShootModle(float dt);
    void checkEnemy(float dt);
    void timeController(float dt);

    eng::Vec2 leaderPosition() const override { return getBossPosition(); }
    bool leaderDown() const override { return isDead; }

    void describeFields(eng::Fields& out) const override;

    int curHP = 200; // the body's hit points as checkEnemy last read them
    std::string bulletName = "vs2012.png";
    int waitCount = 0; // frames spent in stage 5
    int stage = 1;     // 1 to 7
    bool isDead = false;

private:
    Boss* escort(int tag) const;
    void summonEscorts();
    void setEscortsShootModle(int modle);
};

// The software boss's volley.
extern const std::span<const Shot> kSoftwareBossVolley;
