/*
 * Creates the HUD and keeps the last registered one in shareMyUILayer3. The destructor clears that
 * pointer only if no newer HUD has taken it.
 */
#include "level3/MyUILayer3.h"

#include "level3/PauseUI3.h"

MyUILayer3* shareMyUILayer3 = nullptr;

MyUILayer3* MyUILayer3::create() {
    return eng::createAndInit<MyUILayer3>();
}

MyUILayer3* MyUILayer3::getShare() {
    return shareMyUILayer3;
}

MyUILayer3::~MyUILayer3() {
    if (shareMyUILayer3 == this)
        shareMyUILayer3 = nullptr;
}

void MyUILayer3::registerInstance() {
    shareMyUILayer3 = this;
}

eng::Node* MyUILayer3::createPauseOverlay() {
    return PauseUI3::create(getLevel());
}
