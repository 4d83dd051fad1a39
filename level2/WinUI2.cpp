#include "level2/WinUI2.h"

#include "level3/ThirdPhase.h"

WinUI2* WinUI2::create() {
    return eng::createAndInit<WinUI2>();
}

eng::Scene* WinUI2::createNextScene() {
    return ThirdPhase::createScene();
}
