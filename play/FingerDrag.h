// The heroes follow the finger's movement, not its position: a drag anywhere moves the hero by
// the same amount, and his centre may reach the very edges of the window.
#pragma once

#include "engine/Engine.h"

// Where a hero standing at `at` goes when `touch` moves, kept inside a window of `win`.
inline eng::Vec2 followFinger(eng::Vec2 at, const eng::Touch& touch, eng::Size win) {
    eng::Vec2 next = at + (touch.getLocation() - touch.getPreviousLocation());
    if (next.x >= win.width)
        next.x = win.width;
    else if (next.x <= 0)
        next.x = 0;
    if (next.y >= win.height)
        next.y = win.height;
    else if (next.y <= 0)
        next.y = 0;
    return next;
}
