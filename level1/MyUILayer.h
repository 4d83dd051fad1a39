// MyUILayer: the first level's HUD. Starts with no calls of Rok father; its buttons act on the
// first level's logic layer.
#pragma once

#include "ui/HudLayer.h"

class MyUILayer : public HudLayer {
public:
    static MyUILayer* create();
    static MyUILayer* getShare();
    ~MyUILayer() override;

    // The one place the first level's notebook opens: its button and the picked-up page both
    // come here. Shows the PE boss's tip once its page has been found.
    void openNotebook() override;

protected:
    void registerInstance() override;
    int startingCallRokCount() const override { return 0; }
    void holdLevelInput() override;
    eng::Node* createPauseOverlay() override;
    void callRok() override;
};

// The first level's HUD that initialised last; cleared when it goes.
extern MyUILayer* shareMyUILayer;
