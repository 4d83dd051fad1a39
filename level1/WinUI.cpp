#include "level1/WinUI.h"

#include "level2/SecondLevel.h"

WinUI* WinUI::create() {
    return eng::createAndInit<WinUI>();
}

// The second level purges the caches itself as it initialises.
eng::Scene* WinUI::createNextScene() {
    return SecondLevel::createScene();
}
