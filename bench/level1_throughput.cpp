// Frames per second of the first level played headless with the null renderer, from the home
// screen to the victory overlay, with a fixed clock and every dialogue tapped through. Goal:
// at least 50,000 frames per second. Launching the game is left out of the time.
#include "bench/Level1Play.h"

#include <benchmark/benchmark.h>

namespace {

using namespace level1bench;

void BM_FirstLevelToVictoryNullRenderer(benchmark::State& state) {
    // A cap well beyond a won run (about 9,000 frames), should the level get stuck.
    playToVictory<Pilot>(state, 40000);
}

BENCHMARK(BM_FirstLevelToVictoryNullRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
