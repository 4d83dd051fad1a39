#include "level1/PauseUI.h"

PauseUI* PauseUI::create() {
    return eng::createAndInit<PauseUI>();
}
