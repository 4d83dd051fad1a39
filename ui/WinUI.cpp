#include "ui/WinUI.h"

#include "shell/HomeScene.h"

WinUI* WinUI::create() {
    return eng::createAndInit<WinUI>();
}

// TODO(level2): lead on to SecondLevel::createScene() without a purge once the
// second level exists; until then "next" goes home, with the purge that goes
// with a return home.
eng::Scene* WinUI::createNextScene() {
    return HomeScene::createScene();
}
bool WinUI::purgeAfterNext() const {
    return true;
}
