/*
 * Connects SDL game controllers to the host's input. open starts the subsystem and loads the
 * player's mappings. handle then follows pads as they come and go, and turns button changes into
 * key presses through the set of held buttons each pad keeps. The sticks take another path: feed
 * polls them and pushes at most one stick event per call.
 */
#include "platform/Gamepads.h"

#include "engine/core/Log.h"
#include "platform/GamepadMapping.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

constexpr const char* kMappingFileName = "gamecontrollerdb.txt";

// Buttons not listed become Other, which has no key, so handle ignores them.
PadButton padButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return PadButton::Other;
    }
}

} // namespace

// Empty when no folder can be found, which open takes as having no mapping file. On Linux a
// non-empty XDG_DATA_HOME wins over HOME: with only HOME=/home/me the result is
// /home/me/.local/share/tam-adventure/gamecontrollerdb.txt.
std::string userMappingFile() {
#ifdef __linux__
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return (base / "tam-adventure" / kMappingFileName).string();
#else
    char* folder = SDL_GetPrefPath("", "tam-adventure");
    if (!folder)
        return {};
    // SDL's folder ends with a separator, so the name is simply appended. The string belongs to
    // the caller, hence the SDL_free.
    std::string path = std::string(folder) + kMappingFileName;
    SDL_free(folder);
    return path;
#endif
}

// Controllers are closed while their subsystem is still running. No key is released here, as there
// is no HostInput to tell.
Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad.controller);
    if (open_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// False only when SDL's subsystem does not start. Trouble with the mapping file is reported at
// most, and pads still work with the mappings SDL already has. A second call does nothing.
bool Gamepads::open() {
    if (open_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "tam-adventure: no gamepads (%s)\n", SDL_GetError());
        return false;
    }
    open_ = true;
    // Before any pad is opened (they come as events), so the player's mapping is the one used.
    const std::string mappings = userMappingFile();
    // With an error code the check does not throw: a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    if (mappings.empty() || !std::filesystem::is_regular_file(mappings, ec))
        return true;
    std::string note;
    std::optional<std::string> text = readMappingFile(mappings, note);
    if (!note.empty())
        std::fprintf(stderr, "tam-adventure: %s\n", eng::printable(note).c_str());
    // An unreadable file has been said, with its reason, in the note.
    if (!text || text->empty())
        return true;
    // SDL reads straight from text's memory, so text must live through the call; the final 1 has
    // SDL close the stream. The size fits an int because readMappingFile bounds it.
    if (SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text->data(), int(text->size())),
                                            1) < 0)
        std::fprintf(stderr, "tam-adventure: cannot read the gamepad mappings in %s (%s)\n",
                     eng::printable(mappings).c_str(), SDL_GetError());
    return true;
}

// Lifts every key the pad still holds. The set merges buttons that share a key, so Start and B
// held together send one Escape up. Dereferencing the key is valid because handle puts only
// buttons with a key into held.
void Gamepads::release(Pad& pad, HostInput& input) {
    std::set<eng::KeyCode> keys;
    for (PadButton button : pad.held)
        keys.insert(*keyForPadButton(button));
    for (eng::KeyCode key : keys)
        input.keyUp(key);
    pad.held.clear();
}

// Returns true for the controller events it knows, even when they change nothing, and false for
// everything else, so the caller can tell whether the event was taken.
bool Gamepads::handle(const SDL_Event& event, HostInput& input) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // `which` is a device index here, an instance id everywhere else.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (!controller) {
            std::fprintf(stderr, "tam-adventure: cannot open a gamepad (%s)\n", SDL_GetError());
            return true;
        }
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (pads_.count(id))
            SDL_GameControllerClose(controller); // already open: drop the second reference
        else
            pads_[id].controller = controller;
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto pad = pads_.find(event.cdevice.which);
        if (pad != pads_.end()) {
            // Must come before the erase: held is the only record of what this pad keeps down, and
            // without it those keys would stay pressed.
            release(pad->second, input);
            SDL_GameControllerClose(pad->second.controller);
            pads_.erase(pad);
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto pad = pads_.find(event.cbutton.which);
        const PadButton button = padButton(event.cbutton.button);
        auto key = keyForPadButton(button);
        if (pad == pads_.end() || !key)
            return true;
        std::set<PadButton>& held = pad->second.held;
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // A repeated press or a release without a press leaves held unchanged, and no key event
        // follows.
        if (down ? !held.insert(button).second : !held.erase(button))
            return true;
        // Start and B both hold Escape: it goes down with the first, up with the last.
        for (PadButton other : held)
            if (other != button && keyForPadButton(other) == key)
                return true;
        down ? input.keyDown(*key) : input.keyUp(*key);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        return true; // the sticks are read each frame in feed()
    default:
        return false;
    }
}

// With several pads the stick pushed furthest wins; on a tie the first in pads_ order stays.
// Squared lengths are enough to compare: deflections of 0.5 and 0.8 give 0.25 and 0.64.
void Gamepads::feed(HostInput& input) {
    eng::Vec2 best;
    float bestLength = 0;
    for (auto& [id, pad] : pads_) {
        const eng::Vec2 d =
            stickDeflection(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX),
                            SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY));
        const float length = d.x * d.x + d.y * d.y;
        if (length > bestLength) {
            best = d;
            bestLength = length;
        }
    }
    // Sticks inside the dead zone have length 0, so with all of them at rest no event is pushed.
    if (bestLength > 0)
        input.push(HostEvent::stick(best));
}

} // namespace platform
