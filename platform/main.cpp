// tam-adventure: the desktop game, or with --headless the same game without a window.
#include "platform/CommandLine.h"
#include "platform/Hosts.h"
#include "replay/InputScript.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

int main(int argc, char** argv) {
    using namespace platform;
    ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.exitStatus) {
        std::fputs(parsed.message.c_str(), parsed.messageToStdout ? stdout : stderr);
        return *parsed.exitStatus;
    }
    Options& options = parsed.options;

    HostSetup setup;
    setup.options = &options;
    std::string error;
    std::optional<std::string> assets = resolveAssetFolder(options, error);
    if (!assets) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    setup.assetFolder = *assets;

    std::optional<InputScript> script;
    if (!options.input.empty()) {
        script = loadInputScript(options.input, error);
        if (!script) {
            std::fprintf(stderr, "tam-adventure: %s\n", error.c_str());
            return 2;
        }
        setup.script = &*script;
        // A recording replays with the clock and window it was made with.
        takeScriptSettings(options, script->settings);
    }
    ScriptWriter recorder;
    if (!options.record.empty()) {
        // Refused rather than recorded aside and renamed at the end: a recording is written as
        // it goes so that a killed session keeps it, and the file (or the link to it) stays
        // the one named. Resolved files are compared, so another spelling or a link counts.
        std::error_code ec;
        if (!options.input.empty() &&
            std::filesystem::equivalent(options.input, options.record, ec)) {
            std::fprintf(stderr,
                         "tam-adventure: --record '%s' is the input script itself; record to "
                         "another file\n",
                         options.record.c_str());
            return 2;
        }
        if (!recorder.open(options.record, error)) {
            std::fprintf(stderr, "tam-adventure: %s\n", error.c_str());
            return 2;
        }
        setup.recorder = &recorder;
    }
#ifdef __EMSCRIPTEN__
    // The page's animation frames run the game from here on; main returns at once.
    if (!options.headless)
        return runWeb(setup);
#endif
    int status = options.headless ? runHeadless(setup) : runDesktop(setup);
    if (!recorder.close(error)) {
        std::fprintf(stderr, "tam-adventure: %s\n", error.c_str());
        status = std::max(status, 1);
    }
    return status;
}
