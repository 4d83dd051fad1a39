// PointerMapping: where a mouse or finger position lands in the game.
//
// The window reports pointers in screen points; on a high-density screen its drawable has more
// pixels than that (2x, 1.5x...). The view's frame is the drawable in pixels, so a position is
// first scaled from window points to drawable pixels and then taken through the view's fit
// (the launch fit or, after a resize, the letterbox) to design points. The same path whatever
// the scale and however often the window was resized, so a click lands where it is seen.
#pragma once

#include "engine/View.h"
#include "engine/core/Geometry.h"

#include <optional>

namespace platform {

// `at` in window points (origin top left) to design points (origin bottom left). Outside the
// picture (a letterbox bar, or past the window) it is nullopt, or with `clamp` the nearest
// point on the picture's edge: a drag that leaves the picture keeps going along its border.
std::optional<eng::Vec2> windowToDesign(const eng::View& view, const eng::Size& windowPoints,
                                        const eng::Size& drawablePixels, eng::Vec2 at, bool clamp);

} // namespace platform
