// Whole-game frames per second headless on the home screen: with the null renderer (what
// tests and dumps use; goal 20,000 fps) and with the software renderer (screenshot runs; goal
// 300 fps).
#include "platform/HeadlessRun.h"

#include <benchmark/benchmark.h>

namespace {

void homeScreen(benchmark::State& state, bool draw) {
    platform::RunConfig config;
    config.assetFolder = TAM_ASSET_DIR;
    config.draw = draw;
    config.clockMs = 0;
    platform::HeadlessRun run(config);
    if (!run.launched()) {
        state.SkipWithError("the game did not launch");
        return;
    }
    run.step(2); // the home scene is on stage and its pictures are loaded
    for (auto _ : state)
        run.step(1);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_HomeScreenNullRenderer(benchmark::State& state) {
    homeScreen(state, false);
}
void BM_HomeScreenSoftwareRenderer(benchmark::State& state) {
    homeScreen(state, true);
}

BENCHMARK(BM_HomeScreenNullRenderer)->MinTime(1.0);
BENCHMARK(BM_HomeScreenSoftwareRenderer)->MinTime(1.0);

} // namespace
