/*
 * Builds the defeat overlay through createOverLevel, passing on the level controls.
 */
#include "level3/DeadUI3.h"

#include "ui/LevelControls.h"

DeadUI3* DeadUI3::create(LevelControls* level) {
    return createOverLevel<DeadUI3>(level);
}
