// PauseUI: the first level's pause overlay; it also gives the hero's layer its touch back.
#pragma once

#include "ui/PauseOverlay.h"

class PauseUI : public PauseOverlay {
public:
    static PauseUI* create();

protected:
    void resumeLevel() override;
    void restartLevel() override;
};
