// Frames per second of the third level played headless with the null renderer, from the home
// screen to the victory overlay, with a fixed clock and every dialogue tapped through. Goal:
// at least 50,000 frames per second. Launching the game is left out of the time.
#include "bench/Level3Play.h"

#include <benchmark/benchmark.h>

namespace {

using namespace level3bench;

void BM_ThirdLevelToVictoryNullRenderer(benchmark::State& state) {
    // A cap well beyond a won run (about 9,200 frames), should the level get stuck.
    playToVictory<Pilot>(state, 60000);
}

BENCHMARK(BM_ThirdLevelToVictoryNullRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
