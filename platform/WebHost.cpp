// The web host: the window host driven by the browser's animation frames instead of a loop of
// its own, since a page must hand control back after every frame. Each frame is stepped by
// the animation frame's own timestamp, so a display's steady beat is one step a frame however
// late the callback runs. A hidden tab gets no animation frames, and SDL tells the window it is
// hidden, so the clock takes no steps then; the page adds its own reason to be away (a phone
// held in landscape). Sound settings live in the page's local storage, which the page reads
// before the game starts and the host writes when the player changes them. When the game
// quits, the page shows its goodbye or the error (tamQuit, in the page's script).
#ifdef __EMSCRIPTEN__

#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "platform/WindowHost.h"
#include "replay/Dump.h"
#include "shell/HomeScene.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace platform {
namespace {

// An animation frame this close to one step (1/60 s) is exactly one step.
constexpr std::int64_t kStepToleranceNs = 2'000'000;

// What the host runs on, kept past main(): main does not wait for the animation frames.
struct WebGame {
    Options options;
    std::optional<InputScript> script;
    HostSetup setup;
    ScriptWriter recorder; // --record: a file of the page's own file system, for tests
    std::optional<WindowHost> host;
    double lastTimestamp = -1; // ms, the last animation frame's
    // Each animation frame while the game is not away: the frame number after it, how long it
    // took (the steps and the drawing of the last), how many steps it ran and the interval
    // since the animation frame before (ms). For measuring, read by tam_turn_times.
    std::vector<std::tuple<long, double, int, double>> turnTimes;
    bool muted = false;
    int volume = 0;
    bool levelRuns = false; // what the page was last told
    bool drawn = false;     // the first frame (the home screen) is drawn
};
WebGame* game = nullptr;
constexpr std::size_t kTurnTimesKept = 100000;

// The page keeps the player's sound settings; tells it when they changed.
void keepSoundSettings() {
    const eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    if (audio.isMuted() == game->muted && audio.getVolume() == game->volume)
        return;
    game->muted = audio.isMuted();
    game->volume = audio.getVolume();
    EM_ASM({ tamSoundChanged($0, $1); }, game->muted, game->volume);
}

// A level is being played (not paused, not away, not the home screen): the page keeps the
// screen awake while it is.
void keepScreenAwake() {
    const eng::Director* director = eng::Director::getInstance();
    const eng::Scene* scene = director->getRunningScene();
    const bool runs = scene && !director->isPaused() && director->isAnimating() &&
                      !scene->getChildren().empty() &&
                      !dynamic_cast<const HomeScene*>(scene->getChildren()[0]);
    if (runs == game->levelRuns)
        return;
    game->levelRuns = runs;
    EM_ASM({ tamPlaying($0); }, runs);
}

EM_BOOL animationFrame(double timestamp, void*) {
    if (!game->host)
        return EM_FALSE;
    const double start = emscripten_get_now();
    const long before = game->host->frame();
    const double interval = game->lastTimestamp < 0 ? 0 : timestamp - game->lastTimestamp;
    const std::optional<std::int64_t> elapsed = std::int64_t(interval * 1e6);
    game->lastTimestamp = timestamp;
    const WindowHost::Turn turn = game->host->turn(elapsed);
    if (turn != WindowHost::Turn::Away && game->turnTimes.size() < kTurnTimesKept)
        game->turnTimes.emplace_back(game->host->frame(), emscripten_get_now() - start,
                                     int(game->host->frame() - before), interval);
    if (turn == WindowHost::Turn::Stepped && !game->drawn) {
        game->drawn = true;
        EM_ASM({ tamDrawn(); });
    }
    keepSoundSettings();
    keepScreenAwake();
    if (turn != WindowHost::Turn::Quit)
        return EM_TRUE;
    const int status = game->host->finish();
    game->host.reset(); // the session, the renderer and SDL go before the page moves on
    EM_ASM({ tamQuit($0); }, status);
    return EM_FALSE;
}

} // namespace

int runWeb(const HostSetup& setup) {
    game = new WebGame;
    game->options = *setup.options;
    if (setup.script)
        game->script = *setup.script;
    game->setup = setup;
    game->setup.options = &game->options;
    game->setup.script = game->script ? &*game->script : nullptr;
    // main returns at once, so the recording is the page's own. It writes into the page's
    // memory, where a test reads it (Module.FS).
    game->setup.recorder = nullptr;
    if (!game->options.record.empty()) {
        std::string error;
        if (!game->recorder.open(game->options.record, error)) {
            std::fprintf(stderr, "tam-adventure: %s\n", error.c_str());
            return 2;
        }
        game->setup.recorder = &game->recorder;
    }
    game->host.emplace(game->setup);
    game->host->soundAwaitsPlayer();
    // The sounds come with the levels, after the home screen (tam_levels_loaded).
    game->host->holdSound(EM_ASM_INT({ return tamLevelsPending(); }) != 0);
    game->host->clock().snapToSteps(kStepToleranceNs);
    // The browser paces the frames, so the renderer asks for no swap interval of its own.
    if (!game->host->open(false)) {
        game->host.reset();
        EM_ASM({ tamQuit(1); });
        return 1;
    }
    // The settings the player chose on this device last time, unless the command line mutes.
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    const int kept = EM_ASM_INT({ return tamKeptSound(); }); // -1: none; else volume, +100 muted
    if (kept >= 0) {
        audio.setVolume(kept % 100);
        audio.setMuted(game->options.mute || kept >= 100);
    }
    game->muted = audio.isMuted();
    game->volume = audio.getVolume();
    EM_ASM({ tamStarted($0, $1); }, game->muted, game->volume);
    // The animation frames call animationFrame from now on.
    emscripten_request_animation_frame_loop(animationFrame, nullptr);
    return 0;
}

} // namespace platform

// The node tree of the last frame run, as --dump writes it; "" before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tam_dump() {
    static std::string json;
    using platform::game;
    json = game && game->host ? platform::dumpDirector(game->host->frame() - 1) : "";
    return json.c_str();
}

// The turn times gathered since the last call, as JSON:
// [[frame after it, milliseconds, steps, interval in ms], ...].
extern "C" EMSCRIPTEN_KEEPALIVE const char* tam_turn_times() {
    static std::string json;
    using platform::game;
    json = "[";
    if (game) {
        for (const auto& [frame, ms, steps, interval] : game->turnTimes)
            json += (json.size() > 1 ? ",[" : "[") + std::to_string(frame) + "," +
                    std::to_string(ms) + "," + std::to_string(steps) + "," +
                    std::to_string(interval) + "]";
        game->turnTimes.clear();
    }
    json += "]";
    return json.c_str();
}

// The page's own reason to hold the game (a phone turned to landscape), as the background.
extern "C" EMSCRIPTEN_KEEPALIVE void tam_set_page_away(int away) {
    if (platform::game && platform::game->host)
        platform::game->host->setPageAway(away != 0);
}

// The second package (the levels and the sounds) is in the file system now.
extern "C" EMSCRIPTEN_KEEPALIVE void tam_levels_loaded() {
    if (platform::game && platform::game->host)
        platform::game->host->holdSound(false);
}

// The page's sound button: the game's own mute, as M toggles it.
extern "C" EMSCRIPTEN_KEEPALIVE void tam_set_muted(int muted) {
    eng::AudioEngine::getInstance().setMuted(muted != 0);
}

#endif
