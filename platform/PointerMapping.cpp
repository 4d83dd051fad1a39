#include "platform/PointerMapping.h"

#include <algorithm>

namespace platform {

std::optional<eng::Vec2> windowToDesign(const eng::View& view, const eng::Size& windowPoints,
                                        const eng::Size& drawablePixels, eng::Vec2 at, bool clamp) {
    if (windowPoints.width <= 0 || windowPoints.height <= 0)
        return std::nullopt;
    const eng::Vec2 pixel{at.x * drawablePixels.width / windowPoints.width,
                          at.y * drawablePixels.height / windowPoints.height};
    // Inverted from the view's own forward mapping, which is linear on each axis, so that edge
    // points come out exactly on the edge (no rounding past it) under any fit policy.
    const eng::Size design = view.getDesignResolutionSize();
    const eng::Vec2 bottomLeft = view.designToFrame({0, 0});
    const eng::Vec2 topRight = view.designToFrame({design.width, design.height});
    if (topRight.x == bottomLeft.x || topRight.y == bottomLeft.y)
        return std::nullopt;
    eng::Vec2 point{(pixel.x - bottomLeft.x) / (topRight.x - bottomLeft.x) * design.width,
                    (pixel.y - bottomLeft.y) / (topRight.y - bottomLeft.y) * design.height};
    const bool inside =
        point.x >= 0 && point.y >= 0 && point.x <= design.width && point.y <= design.height;
    if (!inside && !clamp)
        return std::nullopt;
    point.x = std::clamp(point.x, 0.0f, design.width);
    point.y = std::clamp(point.y, 0.0f, design.height);
    return point;
}

} // namespace platform
