#include "level3/DeadUI3.h"

DeadUI3* DeadUI3::create() {
    return eng::createAndInit<DeadUI3>();
}
