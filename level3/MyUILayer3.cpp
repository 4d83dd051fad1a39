#include "level3/MyUILayer3.h"

#include "level3/Boss.h"
#include "level3/ThirdPhaseController.h"
#include "story/PemNote.h"
#include "level3/PauseUI3.h"

MyUILayer3* shareMyUILayer3 = nullptr;

namespace {

constexpr int kNotebookZ = 30;
constexpr int kRokDamage = 1000;

} // namespace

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
    return PauseUI3::create();
}

void MyUILayer3::openNotebook() {
    PemNote* note = PemNote::create();
    note->setLevel(3);
    if (ThirdPhaseController* logic = ThirdPhaseController::getshare()) {
        if (logic->zhengzhiBossTipUnlocked)
            note->setZhengzhiBossTrue();
        if (logic->zhuanyeBossTipUnlocked)
            note->setZhuanyeBossTrue();
    }
    showNotebook(note, kNotebookZ);
}

void MyUILayer3::callRok() {
    ThirdPhaseController* logic = ThirdPhaseController::getshare();
    if (!logic)
        return;
    eng::RefList<Boss>* bosses = logic->getBossArray();
    // The generic bosses lose their bullets and their bodies; the big bosses are untouched.
    for (Boss* boss : bosses->snapshot()) {
        boss->clearBullets();
        boss->getEnemy()->cutHP(kRokDamage);
    }
    bosses->removeAllObjects();
}
