/*
 * Gives HudLayer the first level's pause overlay and keeps the shared pointer to the HUD.
 */
#include "level1/MyUILayer.h"

#include "level1/PauseUI.h"

MyUILayer* shareMyUILayer = nullptr;

MyUILayer* MyUILayer::create() {
    return eng::createAndInit<MyUILayer>();
}

MyUILayer* MyUILayer::getShare() {
    return shareMyUILayer;
}

MyUILayer::~MyUILayer() {
    // Leaves the pointer alone when a later HUD has taken it over.
    if (shareMyUILayer == this)
        shareMyUILayer = nullptr;
}

void MyUILayer::registerInstance() {
    shareMyUILayer = this;
}

eng::Node* MyUILayer::createPauseOverlay() {
    return PauseUI::create(getLevel());
}
