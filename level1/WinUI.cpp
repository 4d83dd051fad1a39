/*
 * Makes the victory overlay through createAndInit, with no level passed.
 */
#include "level1/WinUI.h"

WinUI* WinUI::create() {
    return eng::createAndInit<WinUI>();
}
