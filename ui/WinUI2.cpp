#include "ui/WinUI2.h"

#include "shell/HomeScene.h"

WinUI2* WinUI2::create() {
    return eng::createAndInit<WinUI2>();
}

// TODO(level3): lead on to ThirdPhase::createScene() without a purge once the third level
// exists; until then "next" goes home, with the purge that goes with a return home.
eng::Scene* WinUI2::createNextScene() {
    return HomeScene::createScene();
}
