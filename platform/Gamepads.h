// Gamepads: the game controllers plugged in now or later, turned into host input through
// GamepadMapping.
//
// open() starts SDL's game-controller layer (its built-in mapping database knows the common
// pads) and adds the player's own mappings from gamecontrollerdb.txt in the game's user data
// folder, when that file exists. Controllers are opened as SDL reports them added (those
// present at start too) and closed when removed; a pad pulled out with a button held lets go
// of what that button held. Without a controller layer the game simply plays without pads.
#pragma once

#include "platform/GamepadMapping.h"
#include "replay/HostInput.h"

#include <map>
#include <set>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace platform {

// SDL's preference folder for the game plus "gamecontrollerdb.txt". On Linux the same path SDL
// would give ($XDG_DATA_HOME or ~/.local/share, then tam-adventure/), worked out without
// creating the folder, as the game writes nothing; empty when there is no such place.
std::string userMappingFile();

class Gamepads {
public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // False when SDL has no controller layer here (said on stderr once).
    bool open();
    // Takes the controller events (added, removed, buttons); false for any other event.
    bool handle(const SDL_Event& event, HostInput& input);
    // This frame's stick: the most deflected left stick of all pads, pushed as a Stick event
    // when it is out of the dead zone. Once per frame, before HostInput::flush.
    void feed(HostInput& input);
    std::size_t count() const { return pads_.size(); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::set<PadButton> held; // buttons of this pad that hold a key down now
    };
    void release(Pad& pad, HostInput& input);

    std::map<int, Pad> pads_; // by SDL joystick instance id
    bool open_ = false;
};

} // namespace platform
