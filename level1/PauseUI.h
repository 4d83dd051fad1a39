// PauseUI: the first level's pause overlay; the level gives the hero's layer its touch back.
#pragma once

#include "ui/PauseOverlay.h"

class PauseUI : public PauseOverlay {
public:
    static PauseUI* create(LevelControls* level = nullptr);
};
