// FirstPhase: the root layer of the first level's scene: the HUD (z 20), the scrolling
// background (z -1), the logic layer (z 10, tag 1) and the story dialogues, from the sheet
// "levelone.plist".
#pragma once

#include "play/Sounds.h"
#include "ui/LevelRoot.h"

class FirstPhaseController;

class FirstPhase : public LevelRoot<FirstPhaseController> {
public:
    static eng::Scene* createScene();
    static FirstPhase* create();
    static FirstPhase* getShare();
    ~FirstPhase() override;

    // What the HUD and the overlays ask of the level.
    void callRok() override;
    void openNotebook() override;
    void pauseLevel() override;
    void resumeLevel() override;
    void restartLevel() override;
    void restartAfterDefeat() override;

protected:
    void registerInstance() override;
    const char* spriteSheet() const override { return "levelone.plist"; }
    eng::Node* createHud() override;
    int backgroundZ() const override { return -1; }
    eng::Node* createController() override;
    const eng::MusicLoop& levelMusic() const override { return sounds::level1; }
};

// The first level's root that initialised last; cleared when it goes.
extern FirstPhase* sharelayer;
