// PauseOverlay: the panel over a paused level with resume, restart and home. The HUD disabled
// its menu and paused the director before adding it; resume and restart give the HUD's menu
// back, ask the level for the rest and then close the overlay (qiut), which resumes the
// director. Home resumes the director and goes to the home screen with a cache purge; the
// overlay goes with the scene. The back key resumes.
#pragma once

#include "engine/Engine.h"

class LevelControls;

class PauseOverlay : public eng::Layer {
public:
    bool init() override;
    // The level paused; the HUD sets it as it opens the overlay.
    void setLevel(LevelControls* controls) { level = controls; }

    void resumeCallback(eng::Ref* sender);
    void restartCallback(eng::Ref* sender);
    void returnHomeCallback(eng::Ref* sender);
    // Removes the overlay and resumes the director.
    void qiut();
    bool onKeyPressed(eng::KeyCode key) override;

private:
    LevelControls* level = nullptr; // the level owns the HUD, which owns the overlay
};
