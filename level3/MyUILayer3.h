// MyUILayer3: the third level's HUD. Starts with one call of Rok father, which strikes the
// generic bosses on the field; the count carries over a restart, which keeps the HUD.
#pragma once

#include "ui/HudLayer.h"

class MyUILayer3 : public HudLayer {
public:
    static MyUILayer3* create();
    static MyUILayer3* getShare();
    ~MyUILayer3() override;

protected:
    void registerInstance() override;
    int startingCallRokCount() const override { return 1; }
    eng::Node* createPauseOverlay() override;
};

// The third level's HUD that initialised last; cleared when it goes.
extern MyUILayer3* shareMyUILayer3;
