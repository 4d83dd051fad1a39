/*
 * Implements the first level's HUD hooks on top of one shared instance pointer. Pausing, the
 * notebook and the whistle each look up the running FirstPhaseController at the moment of the
 * call, and its absence is tolerated throughout.
 */
#include "ui/MyUILayer.h"

#include "level1/Enemy.h"
#include "level1/FirstPhaseController.h"
#include "level1/PEBoss.h"
#include "story/PemNote.h"
#include "ui/PauseUI.h"

MyUILayer* shareMyUILayer = nullptr;

namespace {

constexpr int kBossPhase = 9;
constexpr int kNotebookZ = 1;

} // namespace

MyUILayer* MyUILayer::create() {
    return eng::createAndInit<MyUILayer>();
}

MyUILayer* MyUILayer::getShare() {
    return shareMyUILayer;
}

MyUILayer::~MyUILayer() {
    // Only the registered instance clears the pointer, so an older HUD destroyed after a newer one
    // registered leaves the newer one reachable.
    if (shareMyUILayer == this)
        shareMyUILayer = nullptr;
}

void MyUILayer::registerInstance() {
    shareMyUILayer = this;
}

void MyUILayer::holdLevelInput() {
    // The hero must not follow the finger while the game stands still.
    FirstPhaseController* logic = FirstPhaseController::getshare();
    // dynamic_cast gives null for a missing hero, so nothing is switched off then.
    if (auto* hero =
            logic ? dynamic_cast<eng::Layer*>(logic->getChildByTag(FirstPhaseController::kHeroTag))
                  : nullptr)
        hero->setTouchEnabled(false);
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
    // The registered HUD shows the note; this one steps in only when none is registered.
    MyUILayer* hud = getShare() ? getShare() : this;
    hud->showNotebook(note, kNotebookZ);
}

void MyUILayer::callRok() {
    FirstPhaseController* logic = FirstPhaseController::getshare();
    if (!logic)
        return;
    eng::RefList<Enemy>* enemies = logic->getEnemyArray();
    // Each enemy struck counts towards the wave as if the hero had shot it.
    for (Enemy* enemy : enemies->snapshot()) {
        enemy->runEnemyDeadAction();
        // With enemyToClear at 5 and three enemies in the array, 2 remain afterwards.
        logic->enemyToClear -= 1;
    }
    enemies->removeAllObjects();
    // The boss itself is not struck; only its bullets go.
    if (logic->phase == kBossPhase)
        if (auto* boss =
                dynamic_cast<PEBoss*>(logic->getChildByTag(FirstPhaseController::kBossTag)))
            boss->removeAllBullet();
}
