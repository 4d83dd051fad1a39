// The web host: the window host driven by the browser's animation frames instead of a loop of
// its own, since a page must hand control back after every frame. A hidden tab gets no
// animation frames, and SDL tells the window it is hidden, so the clock takes no steps then.
// When the game quits, the page shows its goodbye (tamQuit, in the page's script).
#ifdef __EMSCRIPTEN__

#include "replay/Dump.h"
#include "platform/WindowHost.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// What the host runs on, kept past main(): main does not wait for the animation frames.
struct WebGame {
    Options options;
    std::optional<InputScript> script;
    HostSetup setup;
    std::optional<WindowHost> host;
    // How long each animation frame that ran steps took (the steps and the drawing of the
    // last), with the frame number after it: for measuring, read by tam_turn_times.
    std::vector<std::pair<long, double>> turnTimes;
};
WebGame* game = nullptr;
constexpr std::size_t kTurnTimesKept = 100000;

void animationFrame(void*) {
    if (!game->host)
        return;
    const double start = emscripten_get_now();
    const WindowHost::Turn turn = game->host->turn();
    if (turn == WindowHost::Turn::Stepped && game->turnTimes.size() < kTurnTimesKept)
        game->turnTimes.emplace_back(game->host->frame(), emscripten_get_now() - start);
    if (turn != WindowHost::Turn::Quit)
        return;
    emscripten_cancel_main_loop();
    const int status = game->host->finish();
    game->host.reset(); // the session, the renderer and SDL go before the page moves on
    EM_ASM({ tamQuit($0); }, status);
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
    game->setup.recorder = nullptr; // a recording would go nowhere a player can reach
    game->host.emplace(game->setup);
    game->host->soundAwaitsPlayer();
    // The browser paces the frames, so the renderer asks for no swap interval of its own.
    if (!game->host->open(false)) {
        game->host.reset();
        EM_ASM({ tamQuit(1); });
        return 1;
    }
    // Never returns: the animation frames call animationFrame from now on.
    emscripten_set_main_loop_arg(animationFrame, nullptr, 0, 1);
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

// The turn times gathered since the last call, as JSON: [[frame after it, milliseconds], ...].
extern "C" EMSCRIPTEN_KEEPALIVE const char* tam_turn_times() {
    static std::string json;
    using platform::game;
    json = "[";
    if (game) {
        for (const auto& [frame, ms] : game->turnTimes)
            json += (json.size() > 1 ? ",[" : "[") + std::to_string(frame) + "," +
                    std::to_string(ms) + "]";
        game->turnTimes.clear();
    }
    json += "]";
    return json.c_str();
}

#endif
