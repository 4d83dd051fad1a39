// FirstPhaseController: the first level's logic layer (tag 1 of FirstPhase). Owns the hero
// (tag 1), the enemies, the pickups, the falling notebook picture (tag 2) and the PE boss
// (tag 3), and runs the level: the one-second timeline controlCenter and the per-frame
// collision pass checkCollision (play/PhaseController.h). The HUD, the overlays and the
// dialogues reach it through shareThis; the boss through the arena it is made with.
#pragma once

#include "engine/Engine.h"
#include "level1/PEBossArena.h"
#include "play/PhaseController.h"

class Enemy;
class Hero;
class PEBoss;
class Prop;

class FirstPhaseController : public PhaseController<FirstPhaseController>, public PEBossArena {
public:
    static constexpr int kNotebookPictureTag = 2;
    static constexpr int kBossTag = 3;

    // The stretches of the script, as the timeline's events enter them (FirstPhaseTimeline).
    static constexpr int kOpeningPhase = 1;
    static constexpr int kFirstWavePhase = 2;
    static constexpr int kWhistleDialoguePhase = 3;
    static constexpr int kWallPhase = 4;
    static constexpr int kNotebookPicturePhase = 5;
    static constexpr int kNotebookDialoguePhase = 6;
    static constexpr int kPageHuntPhase = 7;
    static constexpr int kBossDialoguePhase = 8;
    static constexpr int kBossPhase = 9;
    static constexpr int kEndingDialoguePhase = 10;
    static constexpr int kWonPhase = 11;
    // The timeline (FirstPhaseTimeline) and the collision passes (FirstPhaseCollision).
    static const PhaseScript<FirstPhaseController> kScript;
    static const PhasePasses<FirstPhaseController> kPasses;

    static FirstPhaseController* create();
    static FirstPhaseController* getshare();
    bool init() override;
    ~FirstPhaseController() override;

    eng::RefList<Enemy>* getEnemyArray() const { return enemyArray; }
    // Starts the level again in place; the caller resumes what it had paused.
    void restart();
    void hreoIsDead();
    // What the HUD and the overlays ask of the level.
    // The whistle: every listed enemy explodes and counts as cleared; in the boss fight the
    // boss's bullets go too (the boss is unharmed).
    void clearField();
    // The hero follows the finger (on) or not (off, while the game stands still).
    void setHeroTouch(bool on);

    void creatEnemyOfPhaseTwo(float dt);
    void addPropIntoGame(int kind) override;
    const Hero* bossTarget() const override { return hero(); }

    void describeFields(eng::Fields& out) const override;

    eng::RefPtr<eng::RefList<Enemy>> enemyArray; // the enemies that collide
    eng::RefPtr<eng::RefList<Prop>> propArray;   // the pickups on the field
    // Enemies the current phase still waits for; 10 in phase 7 means the page is out.
    int enemyToClear = 0;
    int phase = kOpeningPhase;      // the stretch of the script, 1 to 11
    bool peBossTipUnlocked = false; // the PE page was picked up; survives restarts

    // The collision passes, by phase (kPasses): the falling notebook picture, the boss fight,
    // and the general pass of every other phase that collides.
    void notebookPictureTest();
    void bossPass();
    void generalPass();

protected:
    void placeOverlay(eng::Node* overlay, int z) override;

private:
    Hero* hero() const;
};

// The first level's logic layer that initialised last; cleared when it goes.
extern FirstPhaseController* shareThis;
