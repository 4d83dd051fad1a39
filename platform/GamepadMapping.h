// GamepadMapping: what a game controller's buttons and left stick mean to the game, without
// SDL, so it can be checked without a device.
//
//  - A taps like Space (advances a dialogue, presses nothing);
//  - Start and B are the back key, like Escape (the HUD's pause);
//  - the d-pad holds the arrow keys, which drag the hero;
//  - the left stick drags the hero too, faster the further it is pushed: nothing inside a
//    dead zone of kStickDeadZone of its travel (a worn stick rests off centre), then from 0
//    at the zone's edge up to 1 at full travel.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Keyboard.h"

#include <optional>

namespace platform {

inline constexpr float kStickDeadZone = 0.25f; // of the stick's travel

// The buttons the game uses, as SDL's game-controller layer names them on any pad.
enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Other };

// The key a button holds while it is down; nullopt for buttons the game leaves alone.
std::optional<eng::KeyCode> keyForPadButton(PadButton button);

// Raw axis values (-32768 to 32767, y pointing down as pads report it) to a deflection with y
// up, as design points go. Radial, so diagonals are as fast as the axes; its length is at
// most 1.
eng::Vec2 stickDeflection(int rawX, int rawY);

} // namespace platform
