#include "level2/PauseUI2.h"

PauseUI2* PauseUI2::create() {
    return eng::createAndInit<PauseUI2>();
}
