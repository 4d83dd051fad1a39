// MyUILayer2: the second level's HUD. Starts with two calls of Rok father; its buttons act on
// the level layer it belongs to, and pausing leaves the hero's touch on.
#pragma once

#include "ui/HudLayer.h"

class MyUILayer2 : public HudLayer {
public:
    static MyUILayer2* create();
    static MyUILayer2* getShare();
    ~MyUILayer2() override;

protected:
    void registerInstance() override;
    int startingCallRokCount() const override { return 2; }
    eng::Node* createPauseOverlay() override;
};

// The second level's HUD that initialised last; cleared when it goes.
extern MyUILayer2* shareMyUILayer2;
