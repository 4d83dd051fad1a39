#include "level2/DeadUI2.h"

#include "level2/Level.h"
#include "level2/MyUILayer2.h"

DeadUI2* DeadUI2::create() {
    return eng::createAndInit<DeadUI2>();
}

bool DeadUI2::restartLevel() {
    if (MyUILayer2* hud = MyUILayer2::getShare())
        if (eng::Menu* menu = hud->getMenu())
            menu->setEnabled(true);
    if (auto* level = dynamic_cast<Level*>(getParent())) {
        level->restart();
        level->resume();
    }
    // The level's restart takes its result overlays off, this one included.
    return getParent() != nullptr;
}
