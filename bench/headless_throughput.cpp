// Whole-game frames per second headless on the home screen: with the null renderer (what
// tests and dumps use; goal 20,000 fps) and with the software renderer (screenshot runs; goal
// 300 fps); and a minute of the first level for comparison.
#include "platform/HeadlessRun.h"

#include <benchmark/benchmark.h>

#include <memory>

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

// A minute of the first level, tapping through its dialogues: the frame rate of real play.
void BM_FirstLevelMinuteNullRenderer(benchmark::State& state) {
    platform::RunConfig config;
    config.assetFolder = TAM_ASSET_DIR;
    config.clockMs = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<platform::HeadlessRun>(config);
        run->step(2);
        run->tap({270, 305}); // the level-one button
        state.ResumeTiming();
        for (int f = 0; f < 3600; ++f) {
            if (f % 30 == 0)
                run->tap({270, 555}); // the point no button covers: advances a dialogue
            run->step(1);
        }
        frames += 3600;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_HomeScreenNullRenderer)->MinTime(1.0);
BENCHMARK(BM_FirstLevelMinuteNullRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeScreenSoftwareRenderer)->MinTime(1.0);

} // namespace
