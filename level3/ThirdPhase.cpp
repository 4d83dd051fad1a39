#include "level3/ThirdPhase.h"

#include "level3/MyUILayer3.h"
#include "level3/ThirdPhaseController.h"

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
    // A newer root simply takes the pointer over, hence the destructor's check before clearing it.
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
    showNotebook(3, kNotebookZ, [](PemNote& note, const ThirdPhaseController& logic) {
        if (logic.zhengzhiBossTipUnlocked)
            note.setZhengzhiBossTrue();
        if (logic.zhuanyeBossTipUnlocked)
            note.setZhuanyeBossTrue();
    });
}

void ThirdPhase::restartLevel() {
    // The pause overlay is the HUD's child, so it outlives the logic layer it replaces.
    replaceController();
}

void ThirdPhase::restartAfterDefeat() {
    // The HUD's call count stays; the defeat overlay goes with the old logic layer.
    replaceController();
}
