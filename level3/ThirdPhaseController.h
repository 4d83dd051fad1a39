// ThirdPhaseController: the third level's logic layer (tag 1 of ThirdPhase). Owns the hero
// (tag 1), the generic bosses of the two waves (tag 3), the copy boss and the software boss
// (tag 4), the falling items, and runs the level: the one-second timeline controlCenter, the
// wave timers and the per-frame collision pass checkCollision. A restart replaces the whole
// controller. The HUD, the overlays and the dialogues reach it through shareThis3.
#pragma once

#include "engine/Engine.h"

class Boss;
class CopyBoss;
class Enemy3;
class Hero3;
class SoftwareBoss;
struct BossInstance;

class ThirdPhaseController : public eng::Layer {
public:
    static constexpr int kHeroTag = 1;
    static constexpr int kWaveBossTag = 3;
    static constexpr int kBigBossTag = 4;

    static ThirdPhaseController* create();
    static ThirdPhaseController* getshare();
    bool init() override;
    ~ThirdPhaseController() override;

    eng::RefList<Boss>* getBossArray() const { return bossArray; }
    eng::RefList<Enemy3>* getItemArray() const { return itemArray; }
    int getCurrentPhase() const { return currentPhase; }
    void setCurrentPhase(int phase) { currentPhase = phase; }
    Hero3* hero() const;

    void controlCenter(float dt);
    void checkCollision(float dt);
    void createBoss(float dt);
    void createBoss2(float dt);
    // Items 1 to 4 fall from a random place at the top; anything else does nothing.
    void newItem(int item);
    // The notebook pages, items 5 and 6, fall from `at`; anything else does nothing.
    void newItem(int item, eng::Vec2 at);

    // A generic boss of `instance` onto the field and into bossArray; one fewer to come.
    void bringBoss(const BossInstance& instance);
    // The defeat overlay, once; the controller freezes.
    void showDefeat();
    // Rok father's strike: the generic bosses lose their bullets and their bodies and leave
    // bossArray; the big bosses are untouched.
    void strikeGenericBosses();

    void describeFields(eng::Fields& out) const override;

    int tick = 0;
    SoftwareBoss* softwareBoss = nullptr; // a child once the timeline made it; never cleared
    CopyBoss* copyBoss = nullptr;         // likewise
    int currentPhase = 1;
    eng::RefPtr<eng::RefList<Boss>> bossArray;   // the generic bosses that collide
    eng::RefPtr<eng::RefList<Enemy3>> itemArray; // the items the hero can pick up
    int waveBossLeft = 9;                        // bosses the current wave still brings
    bool zhengzhiBossTipUnlocked = false;        // the political-course page was picked up
    bool zhuanyeBossTipUnlocked = false;         // the professional-course page was picked up

private:
    void addItem(int item, eng::Vec2 at, eng::Vec2 fall);
    bool defeatShown = false;
};

// The third level's logic layer that initialised last; cleared when it goes.
extern ThirdPhaseController* shareThis3;
