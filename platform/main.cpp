// tam-adventure: the desktop game, or with --headless the same game without a window.
#include "platform/CommandLine.h"
#include "platform/Hosts.h"
#include "platform/OutputClash.h"
#include "platform/Signals.h"
#include "replay/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Help and version are the program's output: one that cannot be written (a full disk, a
// closed pipe) is a failure, said in one line.
int printAnswer(const platform::ParseResult& parsed) {
    if (!parsed.messageToStdout) {
        std::fputs(parsed.message.c_str(), stderr);
        return *parsed.exitStatus;
    }
    errno = 0;
    if (std::fputs(parsed.message.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tam-adventure: cannot write to stdout: %s\n",
                     errno ? std::strerror(errno) : "write failed");
        return 1;
    }
    return *parsed.exitStatus;
}

} // namespace

int main(int argc, char** argv) {
    using namespace platform;
    ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.exitStatus)
        return printAnswer(parsed);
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
    // Before anything is read or written: no output may destroy another, the script or an asset.
    mergeRepeatedOutputs(options);
    if (auto clash = findFileClash(options, *assets)) {
        std::fputs(clash->c_str(), stderr);
        return 2;
    }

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
#ifdef __EMSCRIPTEN__
    // The page's animation frames run the game from here on, and main returns at once: the
    // web host keeps a recording of its own, which outlives main.
    if (!options.headless)
        return runWeb(setup);
#endif
    ScriptWriter recorder;
    if (!options.record.empty()) {
        // Written beside its file and put in its place once the game has launched.
        if (!recorder.open(options.record, error)) {
            std::fprintf(stderr, "tam-adventure: %s\n", error.c_str());
            return 2;
        }
        setup.recorder = &recorder;
    }
    catchStopSignals();
    int status = options.headless ? runHeadless(setup) : runDesktop(setup);
    // A launch that failed leaves the file named for the recording as it was.
    recorder.discard();
    error.clear();
    if (!recorder.close(error)) {
        if (!error.empty())
            std::fprintf(stderr, "tam-adventure: %s\n", error.c_str());
        status = std::max(status, 1);
    }
    // Interrupted: 128 + the signal, as a shell reports a program the signal ended.
    if (const int signal = stopSignal())
        status = 128 + signal;
    return status;
}
