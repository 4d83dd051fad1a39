// What every level's benchmarks share: a headless run with a fixed clock opened on the home
// screen (null renderer, or the software one to measure drawing), stepping until a moment is
// reached, timing frames one by one and reporting their median, p99 and max.
#pragma once

#include "engine/Engine.h"
#include "platform/HeadlessRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace benchrun {

constexpr std::int64_t kClockMs = 1767225600000; // a fixed morning: every run is the same
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSecond = 60;
constexpr eng::Vec2 kNeutralTap{270, 555}; // no button covers it; advances a dialogue

inline std::unique_ptr<platform::HeadlessRun> launchHeadless(bool draw = false) {
    platform::RunConfig config;
    config.assetFolder = TAM_ASSET_DIR;
    config.clockMs = kClockMs;
    config.draw = draw;
    config.sound = std::getenv("TAM_BENCH_SOUND") != nullptr;
    auto run = std::make_unique<platform::HeadlessRun>(config);
    if (!run->launched())
        return nullptr;
    run->step(2); // the home screen is on stage
    return run;
}

// Steps until `done()` holds; false after `limit` frames.
template <class Done> bool stepUntil(platform::HeadlessRun& run, Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        run.step(1);
    }
    return done();
}

inline void noInput(int) {}

// Times the next `frames` frames into `samples` (µs); returns their sum in seconds. `move`
// pushes a frame's input (or does other untimed work) before the frame.
template <class Move = void (*)(int)>
double timeFrames(platform::HeadlessRun& run, int frames, std::vector<double>& samples,
                  Move move = noInput) {
    using Clock = std::chrono::steady_clock;
    eng::Director* director = eng::Director::getInstance();
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        move(i);
        run.input().flush(run.frame());
        const auto start = Clock::now();
        director->mainLoop(kFrame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        samples.push_back(us);
        total += us;
    }
    return total * 1e-6;
}

// Frame times (µs) as counters: `prefix` + median_us, p99_us, max_us and frames.
inline void report(benchmark::State& state, std::vector<double>& samples,
                   const std::string& prefix = "") {
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))];
    };
    state.counters[prefix + "median_us"] = at(0.5);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "max_us"] = samples.back();
    state.counters[prefix + "frames"] = double(samples.size());
}

// A finger that goes down away from every button, moves the hero by `delta` and lifts.
inline void dragBy(platform::HeadlessRun& run, eng::Vec2 delta) {
    if (std::fabs(delta.x) < 0.5f && std::fabs(delta.y) < 0.5f)
        return;
    const eng::Vec2 from{270 - delta.x / 2, 480 - delta.y / 2};
    run.input().push(platform::HostEvent::down(0, from));
    run.input().push(platform::HostEvent::move(0, from + delta));
    run.input().push(platform::HostEvent::up(0, from + delta));
}

// Plays a level from the home screen to its victory overlay with a fresh run and a fresh
// `Pilot` each iteration (launching untimed), at most `cap` frames a run; reports the frames
// per second, the frames of a run and the share of runs won.
template <class Pilot> void playToVictory(benchmark::State& state, long cap) {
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
        Pilot pilot(*run);
        const long start = run->frame();
        state.ResumeTiming();

        while (run->frame() - start < cap && pilot.playFrame()) {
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

} // namespace benchrun
