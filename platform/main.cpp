// tam-adventure: the desktop game, or with --headless the same game without a window.
#include "platform/CommandLine.h"
#include "platform/Hosts.h"
#include "platform/InputScript.h"

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    using namespace platform;
    ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.exitStatus) {
        std::fputs(parsed.message.c_str(), parsed.messageToStdout ? stdout : stderr);
        return *parsed.exitStatus;
    }
    const Options& options = parsed.options;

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
    }
    ScriptWriter recorder;
    if (!options.record.empty()) {
        if (!recorder.open(options.record, error)) {
            std::fprintf(stderr, "tam-adventure: %s\n", error.c_str());
            return 2;
        }
        setup.recorder = &recorder;
    }
    return options.headless ? runHeadless(setup) : runDesktop(setup);
}
