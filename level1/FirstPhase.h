// FirstPhase: the root layer of the first level's scene. Holds the HUD (z 20), the scrolling
// background (z -1) and the logic layer (z 10, tag 1); story dialogues are added here too.
#pragma once

#include "engine/Engine.h"

class FirstPhase : public eng::Layer {
public:
    static eng::Scene* createScene();
    static FirstPhase* create();
    static FirstPhase* getShare();
    bool init() override;
    ~FirstPhase() override;

    // The logic layer's tag among the root's children; dialogues resume this child.
    static constexpr int kControllerTag = 1;
};

// The first level's root that initialised last; cleared when it goes.
extern FirstPhase* sharelayer;
