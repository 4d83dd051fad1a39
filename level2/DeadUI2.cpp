/*
 * Makes the defeat overlay through createOverLevel, passing the level along.
 */
#include "level2/DeadUI2.h"

#include "ui/LevelControls.h"

DeadUI2* DeadUI2::create(LevelControls* level) {
    return createOverLevel<DeadUI2>(level);
}
