#include "level1/MyUILayer.h"

#include "level1/FirstPhaseController.h"
#include "story/PemNote.h"
#include "level1/PauseUI.h"

MyUILayer* shareMyUILayer = nullptr;

namespace {

constexpr int kNotebookZ = 1;

} // namespace

MyUILayer* MyUILayer::create() {
    return eng::createAndInit<MyUILayer>();
}

MyUILayer* MyUILayer::getShare() {
    return shareMyUILayer;
}

MyUILayer::~MyUILayer() {
    if (shareMyUILayer == this)
        shareMyUILayer = nullptr;
}

void MyUILayer::registerInstance() {
    shareMyUILayer = this;
}

void MyUILayer::holdLevelInput() {
    // The hero must not follow the finger while the game stands still.
    if (FirstPhaseController* logic = FirstPhaseController::getshare())
        logic->setHeroTouch(false);
}

eng::Node* MyUILayer::createPauseOverlay() {
    return PauseUI::create();
}

void MyUILayer::openNotebook() {
    PemNote* note = PemNote::create();
    note->setLevel(1);
    FirstPhaseController* logic = FirstPhaseController::getshare();
    if (logic && logic->peBossTipUnlocked)
        note->setPeBossTrue();
    MyUILayer* hud = getShare() ? getShare() : this;
    hud->showNotebook(note, kNotebookZ);
}

void MyUILayer::callRok() {
    if (FirstPhaseController* logic = FirstPhaseController::getshare())
        logic->clearField();
}
