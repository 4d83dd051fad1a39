// The keys the engine delivers to keyboard listeners. Escape is the phone's back key.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class KeyCode { Escape, Space, Enter, Left, Right, Up, Down };

// Names used by input scripts: "escape", "space", "enter", "left", "right", "up", "down".
std::optional<KeyCode> keyFromName(std::string_view name);
std::string_view keyName(KeyCode key);

} // namespace eng
