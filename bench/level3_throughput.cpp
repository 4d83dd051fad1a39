// Frames per second of the third level played headless with the null renderer, from the home
// screen to the victory overlay, with a fixed clock and every dialogue tapped through. Goal:
// at least 50,000 frames per second. Launching the game is left out of the time.
#include "bench/Level3Play.h"

#include <benchmark/benchmark.h>

namespace {

using namespace level3bench;

void BM_ThirdLevelToVictoryNullRenderer(benchmark::State& state) {
    long frames = 0;
    long runs = 0;
    long won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = launchHeadless();
        if (!run) {
            state.SkipWithError("the game did not launch");
            return;
        }
        srand48(11); // the third level never seeds: every run draws the same
        Pilot pilot(*run);
        const long start = run->frame();
        state.ResumeTiming();

        // A cap well beyond a won run, should the level get stuck.
        while (run->frame() - start < 60000 && pilot.playFrame()) {
        }

        state.PauseTiming();
        frames += run->frame() - start;
        won += pilot.won() ? 1 : 0;
        ++runs;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_run"] = double(frames) / double(runs);
    state.counters["won_share"] = double(won) / double(runs);
}

BENCHMARK(BM_ThirdLevelToVictoryNullRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
