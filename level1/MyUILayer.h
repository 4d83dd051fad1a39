// MyUILayer: the first level's HUD. Starts with no calls of Rok father; its buttons act on the
// first level through its root layer.
#pragma once

#include "ui/HudLayer.h"

class MyUILayer : public HudLayer {
public:
    static MyUILayer* create();
    static MyUILayer* getShare();
    ~MyUILayer() override;

protected:
    void registerInstance() override;
    int startingCallRokCount() const override { return 0; }
    eng::Node* createPauseOverlay() override;
};

// The first level's HUD that initialised last; cleared when it goes.
extern MyUILayer* shareMyUILayer;
