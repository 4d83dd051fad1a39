#include "level1/DeadUI.h"

DeadUI* DeadUI::create() {
    return eng::createAndInit<DeadUI>();
}
