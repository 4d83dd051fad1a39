/*
 * Holds the installed flow as a raw pointer; a later install replaces it.
 */
#include "ui/ScreenFlow.h"

namespace {

ScreenFlow* current = nullptr;

} // namespace

ScreenFlow* ScreenFlow::installed() {
    return current;
}

void ScreenFlow::install(ScreenFlow* flow) {
    current = flow;
}
