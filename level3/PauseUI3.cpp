/*
 * Builds the pause overlay through createOverLevel, passing on the level controls.
 */
#include "level3/PauseUI3.h"

#include "ui/LevelControls.h"

PauseUI3* PauseUI3::create(LevelControls* level) {
    return createOverLevel<PauseUI3>(level);
}
