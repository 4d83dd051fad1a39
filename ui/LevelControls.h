// LevelControls: what a level offers its HUD and its overlays, and all they know of it. The
// level makes its HUD and hands it this; the HUD hands it on to the pause overlay it opens, and
// the level to the defeat overlays it shows. The other way, the level tells its HUD the hero's
// IQ and the calls left through HudLayer::setHeroBlood, setCallRokCount and addCallRokCount.
#pragma once

#include "engine/Engine.h"

class HudLayer;

class LevelControls {
public:
    // The level's HUD; it exists from the level's init on.
    virtual HudLayer* getHud() const = 0;

    // The whistle: Rok father strikes what the level says he strikes.
    virtual void callRok() = 0;
    // The notebook, with the tips this run has unlocked; it freezes the game while open.
    virtual void openNotebook() = 0;
    // The pause button: after the HUD's menu went off, before the director pauses.
    virtual void pauseLevel() {}
    // The pause overlay's resume and restart, after the HUD's menu came back on.
    virtual void resumeLevel() {}
    virtual void restartLevel() = 0;
    // The defeat overlay's restart, after the HUD's menu came back on; the run starts again
    // at once.
    virtual void restartAfterDefeat() = 0;

protected:
    ~LevelControls() = default;
};

// A new overlay of class T (a pause, defeat or victory overlay) over `level`, which may be null
// for an overlay shown on its own.
template <class T> T* createOverLevel(LevelControls* level) {
    T* overlay = eng::createAndInit<T>();
    if (overlay)
        overlay->setLevel(level);
    return overlay;
}
