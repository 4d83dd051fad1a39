// ThirdPhase: the root layer of the third level's scene. Holds the HUD (z 20), the scrolling
// background (z 0) and the logic layer (z 10, tag 1); story dialogues are added here too.
#pragma once

#include "play/Sounds.h"
#include "ui/LevelRoot.h"

class ThirdPhaseController;

class ThirdPhase : public LevelRoot<ThirdPhaseController> {
public:
    static eng::Scene* createScene();
    static ThirdPhase* create();
    static ThirdPhase* getShare();
    ~ThirdPhase() override;

    // What the HUD and the overlays ask of the level.
    void callRok() override;
    void openNotebook() override;
    void restartLevel() override;
    void restartAfterDefeat() override;

protected:
    void registerInstance() override;
    const char* spriteSheet() const override { return "rokScene2.plist"; }
    const eng::MusicLoop& levelMusic() const override { return sounds::level3; }
    eng::Node* createHud() override;
    int backgroundZ() const override { return 0; }
    eng::Node* createController() override;
};

// The third level's root that initialised last; cleared when it goes.
extern ThirdPhase* sharelayer3;
