// The keys the engine delivers to keyboard listeners. Escape is the phone's back key; X and N
// press the in-level HUD's whistle and notebook buttons; M, minus and equals are the sound's
// (the director hands them to the AudioEngine on every screen).
//
// kKeyNames is the one table of the keys' names as input scripts write them: a new key is a
// new KeyCode and a new row there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class KeyCode { Escape, Space, Enter, Left, Right, Up, Down, X, N, M, Minus, Equals };

struct KeyName {
    KeyCode key;
    std::string_view name;
};

inline constexpr KeyName kKeyNames[] = {
    {KeyCode::Escape, "escape"}, {KeyCode::Space, "space"}, {KeyCode::Enter, "enter"},
    {KeyCode::Left, "left"},     {KeyCode::Right, "right"}, {KeyCode::Up, "up"},
    {KeyCode::Down, "down"},     {KeyCode::X, "x"},         {KeyCode::N, "n"},
    {KeyCode::M, "m"},           {KeyCode::Minus, "minus"}, {KeyCode::Equals, "equals"},
};

std::optional<KeyCode> keyFromName(std::string_view name);
std::string_view keyName(KeyCode key);
// Every name, comma separated, for messages: "escape, space, ...".
std::string keyNameList();

bool isArrow(KeyCode key);

} // namespace eng
