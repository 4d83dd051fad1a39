#include "level1/PauseUI.h"

#include "level1/FirstPhaseController.h"

namespace {

void giveHeroTouchBack() {
    if (FirstPhaseController* logic = FirstPhaseController::getshare())
        logic->setHeroTouch(true);
}

} // namespace

PauseUI* PauseUI::create() {
    return eng::createAndInit<PauseUI>();
}

void PauseUI::resumeLevel() {
    giveHeroTouchBack();
    if (eng::Menu* menu = hudMenu())
        menu->setEnabled(true);
}

void PauseUI::restartLevel() {
    // The restart makes a new hero layer that listens anyway; this one is
    // switched back too.
    giveHeroTouchBack();
    if (eng::Menu* menu = hudMenu())
        menu->setEnabled(true);
    if (FirstPhaseController* logic = FirstPhaseController::getshare())
        logic->restart();
}
