// DeadUI2: the second level's defeat overlay; restart starts the level it lies on again.
#pragma once

#include "ui/ResultOverlay.h"

class DeadUI2 : public DefeatOverlay {
public:
    static DeadUI2* create(LevelControls* level = nullptr);
};
