// ThirdPhaseController: the third level's logic layer (tag 1 of ThirdPhase). Owns the hero
// (tag 1), the generic bosses of the two waves (tag 3), the copy boss and the software boss
// (tag 4), the falling items, and runs the level: the one-second timeline controlCenter, the
// wave timers and the per-frame collision pass checkCollision (play/PhaseController.h). A
// restart replaces the whole controller. The HUD, the overlays and the dialogues reach it
// through shareThis3; the bosses through the arena they are made with.
#pragma once

#include "engine/Engine.h"
#include "level3/BossArena.h"
#include "play/PhaseController.h"

class Boss;
class CopyBoss;
class Enemy3;
class Hero3;
class SoftwareBoss;
struct BossInstance;

class ThirdPhaseController : public PhaseController<ThirdPhaseController>, public BossArena {
public:
    static constexpr int kWaveBossTag = 3;
    static constexpr int kBigBossTag = 4;

    // The stretches of the script, by currentPhase (ThirdPhaseTimeline).
    static constexpr int kFirstWavePhase = 1; // the opening and the first wave
    static constexpr int kCopyBossPhase = 2;
    static constexpr int kSecondWavePhase = 3;
    static constexpr int kSoftwareBossPhase = 4;
    static constexpr int kSoftwareEndPhase = 5; // waiting for the software boss to end its fight
    static constexpr int kEndingPhase = 50;
    static constexpr int kDefeatPhase = 100;
    // tick as a phase is entered: the next step is its first, tick 1.
    static constexpr int kPhaseEntryTick = 0;
    // The timeline (ThirdPhaseTimeline) and the collision pass (ThirdPhaseCollision).
    static const PhaseScript<ThirdPhaseController> kScript;
    static const PhasePasses<ThirdPhaseController> kPasses;

    static ThirdPhaseController* create();
    static ThirdPhaseController* getshare();
    bool init() override;
    ~ThirdPhaseController() override;

    eng::RefList<Boss>* getBossArray() const { return bossArray; }
    eng::RefList<Enemy3>* getItemArray() const { return itemArray; }
    int getCurrentPhase() const { return currentPhase; }
    void setCurrentPhase(int phase) { currentPhase = phase; }
    Hero3* hero() const;

    // The collision pass, in every phase.
    void collisionPass();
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

    // What the bosses ask of the level.
    const Hero3* bossTarget() const override { return hero(); }
    void dropPage(int page, eng::Vec2 at) override { newItem(page, at); }
    void listBoss(Boss* boss) override;
    void endFight() override;

    void describeFields(eng::Fields& out) const override;

    SoftwareBoss* softwareBoss = nullptr; // a child once the timeline made it; never cleared
    CopyBoss* copyBoss = nullptr;         // likewise
    int currentPhase = kFirstWavePhase;
    eng::RefPtr<eng::RefList<Boss>> bossArray;   // the generic bosses that collide
    eng::RefPtr<eng::RefList<Enemy3>> itemArray; // the items the hero can pick up
    int waveBossLeft = 9;                        // bosses the current wave still brings
    bool zhengzhiBossTipUnlocked = false;        // the political-course page was picked up
    bool zhuanyeBossTipUnlocked = false;         // the professional-course page was picked up

protected:
    // The defeat and the victory overlays are the controller's children, over everything.
    void placeOverlay(eng::Node* overlay, int z) override { addChild(overlay, z); }
    // A dead hero shows the defeat before the step's rules.
    void beforeStep() override;

private:
    void addItem(int item, eng::Vec2 at, eng::Vec2 fall);
    bool defeatShown = false;
};

// The third level's logic layer that initialised last; cleared when it goes.
extern ThirdPhaseController* shareThis3;
