#include "level2/DeadUI2.h"

DeadUI2* DeadUI2::create() {
    return eng::createAndInit<DeadUI2>();
}
