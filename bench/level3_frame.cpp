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

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace level3bench;
using Clock = std::chrono::steady_clock;

constexpr int kSecond = 60;

void BM_SoftwareBossEscortsAtFours(benchmark::State& state) {
    auto run = launchHeadless();
    ThirdPhaseController* opened = run ? openThirdLevel(*run) : nullptr;
    if (!opened) {
        state.SkipWithError("the third level did not open");
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    std::vector<double> samples;
    samples.reserve(1 << 16);
    double heroBullets = 0, bossBullets = 0;
    for (auto _ : state) {
        ThirdPhaseController* level = bringEscortsAtFours(*run);
        if (!level) {
            state.SkipWithError("the escorts never reached their four-bullet volleys");
            return;
        }
        // The hero sweeps the width to and fro, as a player dodging does: the boss lags behind
        // him, so that most of his bullets climb their whole way past the escorts.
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
        double total = 0;
        for (int i = 0; i < kSecond; ++i) {
            keepHeroStrong(*hero);
            sweep(i);
            const auto start = Clock::now();
            director->mainLoop(kFrame);
            const double us =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            samples.push_back(us);
            total += us;
        }
        state.SetIterationTime(total * 1e-6);
    }
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = samples.back();
    state.counters["hero_bullets"] = heroBullets / double(state.iterations());
    state.counters["boss_bullets"] = bossBullets / double(state.iterations());
}

BENCHMARK(BM_SoftwareBossEscortsAtFours)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);

} // namespace
