// GamepadMapping: what a game controller's buttons and left stick mean to the game, without
// SDL, so it can be checked without a device.
//
//  - A is Space: it advances a dialogue and presses a menu's focused button;
//  - Start and B are the back key, like Escape (pause, resume, close the notebook);
//  - X and Y are the X and N keys: the HUD's whistle and notebook;
//  - the d-pad holds the arrow keys, which drag the hero and move a menu's focus;
//  - Back is M (sound off and on), the shoulder buttons are minus and equals (the volume);
//  - the left stick drags the hero too, faster the further it is pushed: nothing inside a
//    dead zone of kStickDeadZone of its travel (a worn stick rests off centre), then from 0
//    at the zone's edge up to 1 at full travel; leaning it far along one axis moves a menu's
//    focus as that arrow does (HostInput).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Keyboard.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

inline constexpr float kStickDeadZone = 0.25f; // of the stick's travel

// The buttons the game uses, as SDL's game-controller layer names them on any pad.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Other
};

// The key a button holds while it is down; nullopt for buttons the game leaves alone.
std::optional<eng::KeyCode> keyForPadButton(PadButton button);

// Raw axis values (-32768 to 32767, y pointing down as pads report it) to a deflection with y
// up, as design points go. Radial, so diagonals are as fast as the axes; its length is at
// most 1.
eng::Vec2 stickDeflection(int rawX, int rawY);

// The player's mapping file is read with a bound, so that a huge (or sparse, or endless) file
// cannot hold up the start: SDL's community list of pads is about a tenth of either bound.
inline constexpr std::size_t kMaxMappingBytes = 1 << 20;
inline constexpr std::size_t kMaxMappingLines = 10'000;

// The file's first whole lines within both bounds, without the lines that hold a NUL byte;
// `note` says what was left out (empty when nothing was). nullopt when the file cannot be
// read, with `note` saying why (the system's reason).
std::optional<std::string> readMappingFile(const std::string& path, std::string& note);

} // namespace platform
