/*
 * Creates the overlay through the engine's shared helper, which also initialises it.
 */
#include "level2/WinUI2.h"

WinUI2* WinUI2::create() {
    return eng::createAndInit<WinUI2>();
}
