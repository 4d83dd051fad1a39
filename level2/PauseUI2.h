// PauseUI2: the second level's pause overlay; the hero's touch was never switched off.
#pragma once

#include "ui/PauseOverlay.h"

class PauseUI2 : public PauseOverlay {
public:
    static PauseUI2* create(LevelControls* level = nullptr);
};
