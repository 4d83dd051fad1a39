#include "level2/PauseUI2.h"

#include "level2/Level.h"

PauseUI2* PauseUI2::create() {
    return eng::createAndInit<PauseUI2>();
}

void PauseUI2::resumeLevel() {
    if (eng::Menu* menu = hudMenu())
        menu->setEnabled(true);
}

void PauseUI2::restartLevel() {
    if (eng::Menu* menu = hudMenu())
        menu->setEnabled(true);
    eng::Node* hud = getParent();
    if (auto* level = hud ? dynamic_cast<Level*>(hud->getParent()) : nullptr)
        level->restart();
}
