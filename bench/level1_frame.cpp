// Time of each frame (Director::mainLoop, null renderer) in the first level's heaviest
// seconds: the wall of 35 enemies under the hero's three bullets every 0.3 s, and the PE boss
// firing its four-way fans at the hero. Goal: p99 under 50 µs.
//
// The wall is heaviest in its third second (argument 2), while its rows are still coming in
// from the top: the hero's bullets then fly their whole way up without meeting one, so the
// most of them are tested against all 35 enemies. From about 6.4 s (argument 7) every row is
// on screen and the bullets hit the lowest one soon; frames are lighter.
//
// Each iteration builds the moment afresh in the same level, plays up to it untimed, then
// times the 60 frames of that second one by one. The counters give the median, p99 and max
// over every timed frame of the run, and how much was on the field.
#include "bench/Level1Play.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace level1bench;
// Opens the first level once for the whole benchmark.
struct Level {
    std::unique_ptr<platform::HeadlessRun> run = launchHeadless();
    FirstPhaseController* level = run ? openFirstLevel(*run) : nullptr;
};

// The wall second, with a finger held down and sliding the hero to and fro every frame as a
// player's does, or without input.
void wallSecond(benchmark::State& state, bool dragging) {
    Level game;
    if (!game.level) {
        state.SkipWithError("the first level did not open");
        return;
    }
    std::vector<double> samples;
    samples.reserve(1 << 16);
    double enemies = 0, bullets = 0;
    for (auto _ : state) {
        // The wall's second number range(0), counted from 0 when it rose; none of its rows
        // reaches the hero before about 12 s.
        if (!raiseWall(*game.run, *game.level)) {
            state.SkipWithError("the wall never rose");
            return;
        }
        game.run->step(static_cast<int>(state.range(0)) * kSecond);
        enemies += double(game.level->enemyArray->count());
        bullets += double(heroOf(game.level)->getBulletArray()->count());
        if (!dragging) {
            state.SetIterationTime(timeFrames(*game.run, kSecond, samples));
            continue;
        }
        const eng::Vec2 from{270, 400};
        game.run->input().push(platform::HostEvent::down(0, from));
        game.run->step(1);
        state.SetIterationTime(timeFrames(*game.run, kSecond, samples, [&](int i) {
            const float dx = (i / 10) % 2 ? -2.0f * (i % 10) : 2.0f * (i % 10);
            game.run->input().push(platform::HostEvent::move(0, from + eng::Vec2{dx, 0}));
        }));
        game.run->input().push(platform::HostEvent::up(0, from));
        game.run->step(1);
    }
    report(state, samples);
    state.counters["enemies_listed"] = enemies / double(state.iterations());
    state.counters["hero_bullets"] = bullets / double(state.iterations());
}

void BM_WallSecond(benchmark::State& state) {
    wallSecond(state, false);
}
void BM_WallSecondDragging(benchmark::State& state) {
    wallSecond(state, true);
}

void BM_BossFanSecond(benchmark::State& state) {
    Level game;
    if (!game.level) {
        state.SkipWithError("the first level did not open");
        return;
    }
    std::vector<double> samples;
    samples.reserve(1 << 16);
    double shots = 0;
    for (auto _ : state) {
        if (!bringBossToFans(*game.run, *game.level)) {
            state.SkipWithError("the boss never reached its fans");
            return;
        }
        // The fans' fifth second: the most of their bullets in flight (each lives 5 s).
        game.run->step(4 * kSecond);
        PEBoss* boss = bossOf(game.level);
        if (!boss || boss->shootModle != 3) {
            state.SkipWithError("the boss left its fans early");
            return;
        }
        shots += double(boss->getBulletArray()->count());
        state.SetIterationTime(timeFrames(*game.run, kSecond, samples));
    }
    report(state, samples);
    state.counters["boss_bullets"] = shots / double(state.iterations());
}

BENCHMARK(BM_WallSecond)
    ->Arg(2)
    ->Arg(7)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK(BM_WallSecondDragging)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK(BM_BossFanSecond)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

} // namespace
