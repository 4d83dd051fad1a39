#include "level1/FirstPhase.h"

#include "level1/FirstPhaseController.h"
#include "level1/MyUILayer.h"

namespace {

constexpr int kNotebookZ = 1; // on the HUD

} // namespace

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
    return adoptHud(MyUILayer::create());
}

eng::Node* FirstPhase::createController() {
    return FirstPhaseController::create();
}

// A newer root may have registered already, so the pointer is cleared only while it still names
// this one.
FirstPhase::~FirstPhase() {
    // Nothing may reach a level that has gone.
    if (sharelayer == this)
        sharelayer = nullptr;
}

void FirstPhase::callRok() {
    if (FirstPhaseController* logic = controller())
        logic->clearField();
}

void FirstPhase::openNotebook() {
    showNotebook(1, kNotebookZ, [](PemNote& note, const FirstPhaseController& logic) {
        if (logic.peBossTipUnlocked)
            note.setPeBossTrue();
    });
}

void FirstPhase::pauseLevel() {
    // The hero must not follow the finger while the game stands still.
    if (FirstPhaseController* logic = controller())
        logic->setHeroTouch(false);
}

void FirstPhase::resumeLevel() {
    if (FirstPhaseController* logic = controller())
        logic->setHeroTouch(true);
}

void FirstPhase::restartLevel() {
    // The restart makes a new hero that listens anyway; the old one is switched back too.
    if (FirstPhaseController* logic = controller()) {
        logic->setHeroTouch(true);
        logic->restart();
    }
}

void FirstPhase::restartAfterDefeat() {
    if (FirstPhaseController* logic = controller()) {
        logic->restart();
        logic->resume();
    }
}
