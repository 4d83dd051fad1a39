// PauseUI3: the third level's pause overlay; restart replaces the level's logic layer.
#pragma once

#include "ui/PauseOverlay.h"

class PauseUI3 : public PauseOverlay {
public:
    static PauseUI3* create(LevelControls* level = nullptr);
};
