#include "level3/PauseUI3.h"

#include "level3/ThirdPhase.h"

PauseUI3* PauseUI3::create() {
    return eng::createAndInit<PauseUI3>();
}

void PauseUI3::giveMenuBack() {
    if (eng::Menu* menu = hudMenu()) {
        menu->setVisible(true);
        menu->setEnabled(true);
    }
}

void PauseUI3::resumeLevel() {
    giveMenuBack();
}

void PauseUI3::restartLevel() {
    giveMenuBack();
    // The overlay is the HUD's child, so it outlives the logic layer it replaces.
    if (ThirdPhase* root = ThirdPhase::getShare())
        root->replaceController();
}
