// FirstPhaseController: the first level's logic layer (tag 1 of FirstPhase). Owns the hero
// (tag 1), the enemies, the pickups, the falling notebook picture (tag 2) and the PE boss
// (tag 3), and runs the level: the one-second timeline controlCenter and the per-frame
// collision pass checkCollision. The HUD, the overlays, the dialogues and the boss reach it
// through shareThis.
#pragma once

#include "engine/Engine.h"

class Enemy;
class Hero;
class PEBoss;
class Prop;

class FirstPhaseController : public eng::Layer {
public:
    static constexpr int kHeroTag = 1;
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
    // Where tick is held while `phase` waits for the hero (0 for phases that do not wait).
    static int holdTick(int phase);
    // The tick after which the next step enters `phase`.
    static int tickBefore(int phase);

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

    void controlCenter(float dt);
    void checkCollision(float dt);
    void creatEnemyOfPhaseTwo(float dt);
    void addPropIntoGame(int kind);

    void describeFields(eng::Fields& out) const override;

    // The timeline's counter: 0 after creation and restart, raised first thing in every step;
    // the timeline and the collision pass rewrite it to hold or skip ahead.
    int tick = 0;
    eng::RefPtr<eng::RefList<Enemy>> enemyArray; // the enemies that collide
    eng::RefPtr<eng::RefList<Prop>> propArray;   // the pickups on the field
    // Enemies the current phase still waits for; 10 in phase 7 means the page is out.
    int enemyToClear = 0;
    int phase = 1;                  // the stretch of the script, 1 to 11
    bool peBossTipUnlocked = false; // the PE page was picked up; survives restarts

private:
    Hero* hero() const;
    void notebookPictureTest();
    void generalPass();
    void bossPass();
};

// The first level's logic layer that initialised last; cleared when it goes.
extern FirstPhaseController* shareThis;
