#include "level1/DeadUI.h"

#include "level1/FirstPhaseController.h"
#include "level1/MyUILayer.h"

DeadUI* DeadUI::create() {
    return eng::createAndInit<DeadUI>();
}

bool DeadUI::restartLevel() {
    if (MyUILayer* hud = MyUILayer::getShare())
        if (eng::Menu* menu = hud->getMenu())
            menu->setEnabled(true);
    if (FirstPhaseController* logic = FirstPhaseController::getshare()) {
        logic->restart();
        logic->resume();
    }
    return true;
}
