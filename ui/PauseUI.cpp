#include "ui/PauseUI.h"

#include "level1/FirstPhaseController.h"

namespace {

void giveHeroTouchBack() {
    FirstPhaseController* logic = FirstPhaseController::getshare();
    if (auto* hero =
            logic ? dynamic_cast<eng::Layer*>(logic->getChildByTag(FirstPhaseController::kHeroTag))
                  : nullptr)
        hero->setTouchEnabled(true);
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
