// LevelRoot<Controller>: the root layer of a level built on PhaseRoot (a HUD and a logic layer
// of class Controller under one root). The root is what its HUD and overlays talk to
// (LevelControls); a level's root states what its buttons do on its logic layer.
#pragma once

#include "play/PhaseRoot.h"
#include "story/PemNote.h"
#include "ui/HudLayer.h"
#include "ui/LevelControls.h"

template <class Controller> class LevelRoot : public PhaseRoot, public LevelControls {
public:
    HudLayer* getHud() const override { return hud; }

protected:
    // The logic layer now (a restart may replace it), or null.
    Controller* controller() const {
        return dynamic_cast<Controller*>(getChildByTag(kControllerTag));
    }
    // The end of createHud: the HUD made, told which level it acts on.
    HudLayer* adoptHud(HudLayer* made) {
        hud = made;
        hud->setLevel(this);
        return hud;
    }

    // Opens the notebook of `level` on the HUD at zOrder; `unlock(note, logic)` sets the tips
    // this run has found.
    template <class Unlock> void showNotebook(int level, int zOrder, Unlock unlock) {
        PemNote* note = PemNote::create();
        note->setLevel(level);
        if (const Controller* logic = controller())
            unlock(*note, *logic);
        hud->showNotebook(note, zOrder);
    }

private:
    HudLayer* hud = nullptr; // a child, made with the root and kept through restarts
};
