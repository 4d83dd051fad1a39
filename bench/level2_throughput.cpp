// Frames per second of the second level played headless with the null renderer, from the home
// screen to the victory overlay, with a fixed clock and every dialogue tapped through. Goal:
// at least 50,000 frames per second. Launching the game is left out of the time.
#include "bench/Level2Play.h"

#include <benchmark/benchmark.h>

namespace {

using namespace level2bench;

void BM_SecondLevelToVictoryNullRenderer(benchmark::State& state) {
    // A cap well beyond a won run (16,702 frames with the seeded draws), should the level get
    // stuck.
    playToVictory<Pilot>(state, 80000);
}

BENCHMARK(BM_SecondLevelToVictoryNullRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
