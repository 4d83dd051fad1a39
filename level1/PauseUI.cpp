/*
 * Hands the level to createOverLevel, which makes the pause overlay.
 */
#include "level1/PauseUI.h"

#include "ui/LevelControls.h"

PauseUI* PauseUI::create(LevelControls* level) {
    return createOverLevel<PauseUI>(level);
}
