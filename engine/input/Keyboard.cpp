// Key names of the input scripts.
#include "engine/input/Keyboard.h"

#include <array>
#include <utility>

namespace eng {

namespace {
constexpr std::array<std::pair<KeyCode, std::string_view>, 7> kKeyNames{{
    {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"},
    {KeyCode::Enter, "enter"},
    {KeyCode::Left, "left"},
    {KeyCode::Right, "right"},
    {KeyCode::Up, "up"},
    {KeyCode::Down, "down"},
}};
}

std::optional<KeyCode> keyFromName(std::string_view name) {
    for (const auto& [key, keyName] : kKeyNames)
        if (keyName == name)
            return key;
    return std::nullopt;
}

std::string_view keyName(KeyCode key) {
    for (const auto& [code, name] : kKeyNames)
        if (code == key)
            return name;
    return "unknown";
}

} // namespace eng
