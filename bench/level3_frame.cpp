// Time of each frame (Director::mainLoop, null renderer) in the third level's heaviest second:
// the software boss with both escorts at their four-bullet volleys, under the hero's four
// bullets every 0.2 s. Goal: p99 under 50 µs.
//
// Each iteration builds the stretch afresh with a new logic layer, plays four seconds of it
// untimed (so that every kind of bullet is in flight), then times the next 60 frames one by
// one, the hero sweeping the width meanwhile. The counters give the median, p99 and max over every
// timed frame of the run, and how much was on the field.
#include "bench/Level3Play.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace level3bench;

void BM_SoftwareBossEscortsAtFours(benchmark::State& state) {
    auto run = launchHeadless();
    ThirdPhaseController* opened = run ? openThirdLevel(*run) : nullptr;
    if (!opened) {
        state.SkipWithError("the third level did not open");
        return;
    }
    std::vector<double> samples;
    samples.reserve(1 << 16);
    double heroBullets = 0, bossBullets = 0;
    for (auto _ : state) {
        ThirdPhaseController* level = bringEscortsAtFours(*run);
        if (!level) {
            state.SkipWithError("the escorts never reached their four-bullet volleys");
            return;
        }
        // The hero sweeps the width to and fro, as a player dodging does; the boss glides after
        // him, and his bullets meet the body, the escorts or nothing.
        Hero3* hero = level->hero();
        auto sweep = [&](int frame) {
            const int step = frame % 120;
            const float x = 40 + 7.5f * (step < 60 ? step : 120 - step);
            hero->getChildByTag(Hero3::kSpriteTag)->setPosition(x, kShootingY);
        };
        for (int i = 0; i < 4 * kSecond; ++i) {
            sweep(i);
            run->step(1);
        }
        heroBullets += double(hero->getBulletArray()->count());
        bossBullets += double(level->softwareBoss->getBulletArray()->count());
        for (Boss* escort : *level->getBossArray())
            bossBullets += double(escort->getBulletArray()->count());
        state.SetIterationTime(timeFrames(*run, kSecond, samples, [&](int i) {
            keepHeroStrong(*hero);
            sweep(i);
        }));
    }
    report(state, samples);
    state.counters["hero_bullets"] = heroBullets / double(state.iterations());
    state.counters["boss_bullets"] = bossBullets / double(state.iterations());
}

BENCHMARK(BM_SoftwareBossEscortsAtFours)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);

} // namespace
