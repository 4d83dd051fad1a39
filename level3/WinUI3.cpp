/*
 * Builds the overlay through the engine's shared helper for creating and initializing.
 */
#include "level3/WinUI3.h"

WinUI3* WinUI3::create() {
    return eng::createAndInit<WinUI3>();
}
