// The hosts. Each plays the same input (script, monkey), records it, and writes the
// outputs asked for; they differ in where frames come from and where pictures go.
#pragma once

#include "platform/CommandLine.h"
#include "replay/InputScript.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct HostSetup {
    const Options* options = nullptr;
    std::string assetFolder;
    const InputScript* script = nullptr; // null: none
    ScriptWriter* recorder = nullptr;    // null: not recording
};

// The wall clock a session runs on, in ms since the epoch: the one asked for; when recording
// without one, the real time now, fixed from here on (advancing a step a frame) so that the
// recording can hold it and its replay reads the clock this run reads. nullopt: real time.
std::optional<std::int64_t> sessionClockMs(const HostSetup& setup);

// Fixed 1/60 s steps as fast as possible. Returns the exit status.
int runHeadless(const HostSetup& setup);
// The SDL window. Returns the exit status.
int runDesktop(const HostSetup& setup);
// The same window in a browser page (Emscripten builds only): returns at once, the page's
// animation frames run the game.
int runWeb(const HostSetup& setup);

} // namespace platform
