/*
 * Creates the pause overlay for the level controls passed in.
 */
#include "level2/PauseUI2.h"

#include "ui/LevelControls.h"

PauseUI2* PauseUI2::create(LevelControls* level) {
    return createOverLevel<PauseUI2>(level);
}
