/*
 * Makes the defeat overlay for the given level, which may be null.
 */
#include "level1/DeadUI.h"

#include "ui/LevelControls.h"

DeadUI* DeadUI::create(LevelControls* level) {
    return createOverLevel<DeadUI>(level);
}
