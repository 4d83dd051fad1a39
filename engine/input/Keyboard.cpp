// Key names of the input scripts.
#include "engine/input/Keyboard.h"

namespace eng {

// Matches exactly, case included: "Escape" gives nullopt, "escape" the key.
std::optional<KeyCode> keyFromName(std::string_view name) {
    for (const auto& [key, keyName] : kKeyNames)
        if (keyName == name)
            return key;
    return std::nullopt;
}

// A key with no row gives "unknown", which keyFromName does not map back.
std::string_view keyName(KeyCode key) {
    for (const auto& [code, name] : kKeyNames)
        if (code == key)
            return name;
    return "unknown";
}

std::string keyNameList() {
    std::string list;
    // Only the first name finds the list empty and so gets no separator.
    for (const auto& [key, name] : kKeyNames)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

bool isArrow(KeyCode key) {
    return key == KeyCode::Left || key == KeyCode::Right || key == KeyCode::Up ||
           key == KeyCode::Down;
}

} // namespace eng
