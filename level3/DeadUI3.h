// DeadUI3: the third level's defeat overlay, a child of the logic layer; restart replaces the
// logic layer, and the overlay goes with the old one.
#pragma once

#include "ui/ResultOverlay.h"

class DeadUI3 : public DefeatOverlay {
public:
    static DeadUI3* create(LevelControls* level = nullptr);
};
