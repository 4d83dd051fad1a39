#include "level3/PauseUI3.h"

PauseUI3* PauseUI3::create() {
    return eng::createAndInit<PauseUI3>();
}
