#include "platform/GamepadMapping.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct ButtonKey {
    PadButton button;
    eng::KeyCode key;
};

constexpr ButtonKey kButtonKeys[] = {
    {PadButton::A, eng::KeyCode::Space},         {PadButton::B, eng::KeyCode::Escape},
    {PadButton::Start, eng::KeyCode::Escape},    {PadButton::DpadUp, eng::KeyCode::Up},
    {PadButton::DpadDown, eng::KeyCode::Down},   {PadButton::DpadLeft, eng::KeyCode::Left},
    {PadButton::DpadRight, eng::KeyCode::Right},
};

constexpr float kAxisMax = 32767.0f;

} // namespace

std::optional<eng::KeyCode> keyForPadButton(PadButton button) {
    for (const ButtonKey& entry : kButtonKeys)
        if (entry.button == button)
            return entry.key;
    return std::nullopt;
}

eng::Vec2 stickDeflection(int rawX, int rawY) {
    // -32768 is one step further than 32767; both are full travel.
    const float x = std::clamp(float(rawX) / kAxisMax, -1.0f, 1.0f);
    const float y = std::clamp(float(-rawY) / kAxisMax, -1.0f, 1.0f); // float(-0): no "-0"
    const float length = std::sqrt(x * x + y * y);
    if (length <= kStickDeadZone)
        return {};
    const float scaled = std::min((length - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
    return {x / length * scaled, y / length * scaled};
}

} // namespace platform
