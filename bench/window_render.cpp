// The window's renderers side by side, in a real window (run it under Xvfb:
// `xvfb-run -a build/release/bench/bench_window_render [a part of the cases' names]`): CPU time
// per frame and peak memory of the whole game while the first level's wall is at its busiest
// (its third second, 35 enemies coming in under the hero's three bullets every 0.3 s), drawn by
//   - our blender offscreen (the headless screenshots' renderer: the reference cost),
//   - our blender in the window, as the game picks it by default (auto) and by hand,
//   - SDL's software renderer in the window,
//   - SDL's accelerated (GL) renderer in the window, on whatever the GL runs on.
// Goals: our blender's CPU per window frame within 1.3x of its offscreen cost; the game's peak
// memory under 60 MB in a window.
// The frames run back to back, and then paced a 60th of a second apart as the game shows them:
// a paced frame finds its pictures and surface gone from the caches, in a window or offscreen
// alike, so each paced case is compared with the paced reference. The last case spins instead
// of sleeping between frames (its spinning left out of its CPU): what it saves on the sleeping
// one is what the core's idling costs a frame, and what it still costs over the back-to-back
// frames is what the rest of the machine does to the caches in a 60th of a second.
//
// Each renderer runs in a child process of its own, so that its peak memory (the child's
// maximum resident size) and its CPU time (every thread's, GL's workers included) are its own.
// The default's GL probe runs in a process of its own and is not counted in the game's peak.
// Not a Google Benchmark: one process per case is what makes the memory figure mean something.
#include "bench/Level1Play.h"
#include "engine/render/WindowBlendRenderer.h"
#include "platform/Renderers.h"

#include <SDL2/SDL.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace level1bench;

constexpr int kRepeats = 5; // the busiest second this many times, built afresh each time
constexpr int kSecond = 60;

enum class Mode { Offscreen, WindowAuto, WindowBlend, SdlSoftware, SdlGpu };

struct Case {
    Mode mode;
    const char* name;
    bool paced = false; // a frame every 60th of a second, as the game draws, not back to back
    bool spin = false;  // paced by spinning rather than sleeping: the core never idles
};

constexpr Case kCases[] = {
    {Mode::Offscreen, "our blender, offscreen (reference)"},
    {Mode::WindowAuto, "window, --renderer auto (the default)"},
    {Mode::WindowBlend, "window, our blender (--renderer software)"},
    {Mode::SdlSoftware, "window, SDL's software renderer"},
    {Mode::SdlGpu, "window, SDL's GL renderer (--renderer gpu)"},
    {Mode::Offscreen, "paced: our blender, offscreen (reference)", true},
    {Mode::WindowBlend, "paced: window, our blender", true},
    {Mode::Offscreen, "paced, spinning: our blender, offscreen", true, true},
};

struct Result {
    double cpuUsPerFrame = 0;
    double wallUsPerFrame = 0;
    double peakMb = 0; // the game process's own, not the GL probe's
    char renderer[96] = "";
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double wallSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void sleepUntil(double wall) {
    const double left = wall - wallSeconds();
    if (left > 0)
        SDL_Delay(Uint32(left * 1000));
}

void spinUntil(double wall) {
    while (wallSeconds() < wall) {
    }
}

// In the child: plays the case and fills `result`; false when something would not open.
bool play(const Case& c, Result& result) {
    const Mode mode = c.mode;
    SDL_Window* window = nullptr;
    std::unique_ptr<eng::Renderer> renderer;
    if (mode == Mode::Offscreen) {
        renderer = platform::makeOffscreenRenderer({540, 960});
        std::snprintf(result.renderer, sizeof result.renderer, "offscreen");
    } else {
        // As the game does: the choice is made before the video starts.
        const platform::RendererChoice automatic =
            mode == Mode::WindowAuto
                ? platform::resolveRendererChoice(platform::RendererChoice::Auto)
                : platform::RendererChoice::Auto;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        window = SDL_CreateWindow("tam-adventure bench", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, 540, 960, 0);
        if (!window)
            return false;
        switch (mode) {
        case Mode::WindowAuto:
            renderer = platform::makeWindowRenderer(window, automatic);
            break;
        case Mode::WindowBlend:
            renderer = platform::makeWindowRenderer(window, platform::RendererChoice::Software);
            break;
        case Mode::SdlSoftware:
            renderer = platform::makeSdlWindowRenderer(window, SDL_RENDERER_SOFTWARE);
            break;
        default:
            renderer = platform::makeWindowRenderer(window, platform::RendererChoice::Gpu);
        }
        std::snprintf(result.renderer, sizeof result.renderer, "%s",
                      platform::describeWindowRenderer(window).c_str());
    }
    if (!renderer)
        return false;
    {
        platform::RunConfig config;
        config.assetFolder = TAM_ASSET_DIR;
        config.clockMs = kClockMs;
        config.renderer = renderer.get();
        platform::HeadlessRun run(config);
        run.step(2);
        FirstPhaseController* level = run.launched() ? openFirstLevel(run) : nullptr;
        if (!level)
            return false;
        double cpu = 0, wall = 0;
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            if (!raiseWall(run, *level))
                return false;
            run.step(2 * kSecond); // the wall's first two seconds, untimed
            const double cpu0 = cpuSeconds(), wall0 = wallSeconds();
            double spun = 0; // CPU spent spinning, which is not the frames'
            for (int i = 0; i < kSecond; ++i) {
                SDL_PumpEvents();
                run.step(1);
                const double due = wall0 + (i + 1) / double(kSecond);
                if (c.spin) {
                    const double before = cpuSeconds();
                    spinUntil(due);
                    spun += cpuSeconds() - before;
                } else if (c.paced)
                    sleepUntil(due);
            }
            cpu += cpuSeconds() - cpu0 - spun;
            wall += wallSeconds() - wall0;
        }
        result.cpuUsPerFrame = cpu * 1e6 / (kRepeats * kSecond);
        result.wallUsPerFrame = wall * 1e6 / (kRepeats * kSecond);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    result.peakMb = double(usage.ru_maxrss) / 1024.0;
    renderer.reset();
    if (window)
        SDL_DestroyWindow(window);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // An argument keeps only the cases whose name holds it (e.g. "paced"), for profiling one.
    const char* only = argc > 1 ? argv[1] : "";
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "bench_window_render needs a display: run it under xvfb-run -a\n");
        return 2;
    }
    std::printf("%-44s %12s %12s %10s  %s\n", "renderer (first level, wall's busiest second)",
                "CPU us/frame", "wall us", "peak MB", "draws with");
    double reference = 0;
    for (const Case& c : kCases) {
        if (!std::strstr(c.name, only))
            continue;
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return 1;
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            Result result;
            const bool ok = play(c, result);
            if (ok && write(pipeFds[1], &result, sizeof result) != sizeof result)
                _exit(1);
            _exit(ok ? 0 : 1);
        }
        close(pipeFds[1]);
        Result result;
        const bool got = read(pipeFds[0], &result, sizeof result) == sizeof result;
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("%-44s %12s\n", c.name, "failed");
            continue;
        }
        const bool isReference = c.mode == Mode::Offscreen && !c.spin;
        if (isReference)
            reference = result.cpuUsPerFrame; // each paced case against the paced reference
        std::printf("%-44s %12.0f %12.0f %10.1f  %s", c.name, result.cpuUsPerFrame,
                    result.wallUsPerFrame, result.peakMb, result.renderer);
        if (reference > 0 && !isReference)
            std::printf(" (%.2fx offscreen)", result.cpuUsPerFrame / reference);
        std::printf("\n");
    }
    return 0;
}
