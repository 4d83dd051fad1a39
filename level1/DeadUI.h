// DeadUI: the first level's defeat overlay; restart starts the level again in place.
#pragma once

#include "ui/ResultOverlay.h"

class DeadUI : public DefeatOverlay {
public:
    static DeadUI* create(LevelControls* level = nullptr);
};
