// The two hosts. Both play the same input (script, monkey), record it, and write the
// outputs asked for; they differ in where frames come from and where pictures go.
#pragma once

#include "platform/CommandLine.h"
#include "platform/InputScript.h"

#include <string>

namespace platform {

struct HostSetup {
    const Options* options = nullptr;
    std::string assetFolder;
    const InputScript* script = nullptr; // null: none
    ScriptWriter* recorder = nullptr;    // null: not recording
};

// Fixed 1/60 s steps as fast as possible. Returns the exit status.
int runHeadless(const HostSetup& setup);
// The SDL window. Returns the exit status.
int runDesktop(const HostSetup& setup);

} // namespace platform
