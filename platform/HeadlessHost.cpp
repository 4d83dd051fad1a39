// The headless host: frames 0 to N - 1 at a fixed step, as fast as the machine goes. Frame F's
// input is queued before its mainLoop; its dumps and screenshots are written after it.
#include "engine/Director.h"
#include "platform/HeadlessRun.h"
#include "platform/Hosts.h"
#include "platform/Signals.h"
#include "replay/FrameOutputs.h"
#include "replay/Monkey.h"

#include <SDL.h>

#include <cstdio>
#include <optional>

namespace platform {

namespace {

// Without --frames: 60 frames after the script's last event, so its effect shows; else 600.
long defaultFrames(const HostSetup& setup) {
    if (setup.script && setup.script->lastFrame() >= 0)
        return setup.script->lastFrame() + 1 + 60;
    return 600;
}

// Ctrl-C or SIGTERM: main's handlers note the signal. Without them (a run inside a test
// program) SDL's own catch both and only queue a quit event, which a headless run would never
// read: it could not be stopped.
bool interrupted() {
    return stopSignal() != 0 || SDL_QuitRequested();
}

} // namespace

int runHeadless(const HostSetup& setup) {
    const Options& options = *setup.options;
    FrameOutputs outputs(options.dumps, options.screenshots);
    RunConfig config;
    if (options.window)
        config.frameSize = {float(options.window->width), float(options.window->height)};
    config.assetFolder = setup.assetFolder;
    config.draw = outputs.wantsScreenshots();
    config.clockMs = sessionClockMs(setup);
    // Headless is never heard, but the mixer runs on SDL's dummy output all the same.
    config.sound = true;
    config.muted = options.mute;

    HeadlessRun run(config);
    if (!run.launched()) {
        std::fprintf(stderr, "tam-adventure: the game did not launch\n");
        return 1;
    }
    if (setup.recorder) {
        setup.recorder->writeSettings(*config.clockMs,
                                      {int(config.frameSize.width), int(config.frameSize.height)});
        run.input().setRecorder(setup.recorder);
    }
    ScriptPlayer player(setup.script);
    std::optional<Monkey> monkey;
    if (options.monkey)
        monkey.emplace(*options.monkey);

    const long frames = options.frames.value_or(defaultFrames(setup));
    while (run.frame() < frames && !run.ended()) {
        const long frame = run.frame();
        if (interrupted()) {
            std::fprintf(stderr, "tam-adventure: interrupted at frame %ld\n", frame);
            break;
        }
        player.feed(frame, run.input());
        if (monkey)
            monkey->feed(frame, run.input());
        run.step();
        outputs.afterFrame(frame, *eng::Director::getInstance()->getRenderer());
    }
    return outputs.finish(run.frame());
}

} // namespace platform
