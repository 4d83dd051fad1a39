#include "level1/FirstPhase.h"

#include "level1/FirstPhaseController.h"
#include "level1/MyUILayer.h"

FirstPhase* sharelayer = nullptr;

eng::Scene* FirstPhase::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(FirstPhase::create());
    return scene;
}

FirstPhase* FirstPhase::create() {
    return eng::createAndInit<FirstPhase>();
}

FirstPhase* FirstPhase::getShare() {
    return sharelayer;
}

void FirstPhase::registerInstance() {
    sharelayer = this;
}

eng::Node* FirstPhase::createHud() {
    return MyUILayer::create();
}

eng::Node* FirstPhase::createController() {
    return FirstPhaseController::create();
}

FirstPhase::~FirstPhase() {
    // Nothing may reach a level that has gone.
    if (sharelayer == this)
        sharelayer = nullptr;
}
