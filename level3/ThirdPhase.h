// ThirdPhase: the root layer of the third level's scene. Holds the HUD (z 20), the scrolling
// background (z 0) and the logic layer (z 10, tag 1); story dialogues are added here too.
#pragma once

#include "engine/Engine.h"

class ThirdPhase : public eng::Layer {
public:
    static constexpr int kControllerTag = 1;

    static eng::Scene* createScene();
    static ThirdPhase* create();
    static ThirdPhase* getShare();
    bool init() override;
    ~ThirdPhase() override;

    // Starts the level again: the logic layer goes with everything under it and a new one
    // takes its place; the HUD and the background stay.
    void restartController();
};

// The third level's root that initialised last; cleared when it goes.
extern ThirdPhase* sharelayer3;
