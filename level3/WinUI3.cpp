#include "level3/WinUI3.h"

#include "level1/FirstPhase.h"

WinUI3* WinUI3::create() {
    return eng::createAndInit<WinUI3>();
}

eng::Scene* WinUI3::createNextScene() {
    return FirstPhase::createScene();
}
