#include "level3/ThirdPhase.h"

#include "level3/MyUILayer3.h"
#include "level3/ThirdPhaseController.h"
#include "story/PemNote.h"

namespace {

constexpr int kNotebookZ = 30; // on the HUD

} // namespace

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
    return adoptHud(MyUILayer3::create());
}

eng::Node* ThirdPhase::createController() {
    return ThirdPhaseController::create();
}

void ThirdPhase::callRok() {
    if (ThirdPhaseController* logic = controller())
        logic->strikeGenericBosses();
}

void ThirdPhase::openNotebook() {
    PemNote* note = PemNote::create();
    note->setLevel(3);
    if (ThirdPhaseController* logic = controller()) {
        if (logic->zhengzhiBossTipUnlocked)
            note->setZhengzhiBossTrue();
        if (logic->zhuanyeBossTipUnlocked)
            note->setZhuanyeBossTrue();
    }
    getHud()->showNotebook(note, kNotebookZ);
}

void ThirdPhase::restartLevel() {
    // The pause overlay is the HUD's child, so it outlives the logic layer it replaces.
    replaceController();
}

void ThirdPhase::restartAfterDefeat() {
    // The HUD's call count stays; the defeat overlay goes with the old logic layer.
    replaceController();
}
