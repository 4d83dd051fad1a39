#include "level3/ThirdPhase.h"

#include "level3/ThirdPhaseController.h"
#include "level3/MyUILayer3.h"

ThirdPhase* sharelayer3 = nullptr;

eng::Scene* ThirdPhase::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(ThirdPhase::create());
    return scene;
}

ThirdPhase* ThirdPhase::create() {
    return eng::createAndInit<ThirdPhase>();
}

ThirdPhase* ThirdPhase::getShare() {
    return sharelayer3;
}

ThirdPhase::~ThirdPhase() {
    // Nothing may reach a level that has gone.
    if (sharelayer3 == this)
        sharelayer3 = nullptr;
}

void ThirdPhase::registerInstance() {
    sharelayer3 = this;
}

eng::Node* ThirdPhase::createHud() {
    return MyUILayer3::create();
}

eng::Node* ThirdPhase::createController() {
    return ThirdPhaseController::create();
}
