// PauseOverlay: the panel over a paused level with resume, restart and home. The HUD disabled
// its menu and paused the director before adding it; resume and restart undo what their level
// needs and then close the overlay (qiut), which resumes the director. Home resumes the
// director and goes to the home screen with a cache purge; the overlay goes with the scene.
// The back key resumes.
#pragma once

#include "engine/Engine.h"

class PauseOverlay : public eng::Layer {
public:
    bool init() override;

    void resumeCallback(eng::Ref* sender);
    void restartCallback(eng::Ref* sender);
    void returnHomeCallback(eng::Ref* sender);
    // Removes the overlay and resumes the director.
    void qiut();
    bool onKeyPressed(eng::KeyCode key) override;

protected:
    // The HUD's menu (the parent's child with tag 0), or null.
    eng::Menu* hudMenu() const;
    virtual void resumeLevel() = 0;
    virtual void restartLevel() = 0;
};
