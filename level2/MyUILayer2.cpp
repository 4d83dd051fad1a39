/*
 * Creates the second level's HUD and shares the latest registered one through a global pointer.
 */
#include "level2/MyUILayer2.h"

#include "level2/PauseUI2.h"

MyUILayer2* shareMyUILayer2 = nullptr;

MyUILayer2* MyUILayer2::create() {
    return eng::createAndInit<MyUILayer2>();
}

MyUILayer2* MyUILayer2::getShare() {
    return shareMyUILayer2;
}

MyUILayer2::~MyUILayer2() {
    // A newer HUD may have registered since; its pointer must stay.
    if (shareMyUILayer2 == this)
        shareMyUILayer2 = nullptr;
}

void MyUILayer2::registerInstance() {
    shareMyUILayer2 = this;
}

eng::Node* MyUILayer2::createPauseOverlay() {
    return PauseUI2::create(getLevel());
}
