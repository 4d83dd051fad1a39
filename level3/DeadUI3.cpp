#include "level3/DeadUI3.h"

#include "level3/ThirdPhase.h"

DeadUI3* DeadUI3::create() {
    return eng::createAndInit<DeadUI3>();
}

bool DeadUI3::restartLevel() {
    // The HUD's menu was never disabled and its call count stays.
    ThirdPhase* root = ThirdPhase::getShare();
    if (!root)
        return true;
    root->replaceController();
    return false;
}
