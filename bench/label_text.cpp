// Text: what a dialogue line or a notebook page costs in the frame that shows it, and the
// frame times of a whole first-level run that includes every dialogue and the notebook.
// Goal: every frame of the autopilot's run, dialogue and notebook frames included, has game
// logic (Director::mainLoop, null renderer) p99 under 50 µs.
//
// BM_DialogueLabel makes the label of a three-line dialogue text at size 30, a different text
// each time; BM_AutopilotRun plays the level from the home screen to victory and reports the
// median, p99 and max frame, and the slowest frame that made a label (a dialogue line, a
// notebook page or the HUD's count), scene loads aside.
#include "bench/Level1Play.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Label.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace level1bench;
using Clock = std::chrono::steady_clock;

// Lines like the dialogues', cut as they are (every 26 bytes, ending in "-").
const char* const kTexts[] = {
    "Welcome to college, Tam! T-\nhe first lessons are comin-\ng, do not let them hit you.",
    "A notebook page fell from -\nthe sky. Pick it up: it sa-\nys how to beat the boss.",
    "The wall of homework is ri-\nsing! Call Rok father with-\n the whistle to clear it.",
    "I am the PE teacher. Run f-\nive laps, then dodge my ba-\nlls if you want to pass!",
};

void BM_DialogueLabel(benchmark::State& state) {
    auto run = launchHeadless();
    if (!run) {
        state.SkipWithError("the game did not launch");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // A new text each time, as each line of a dialogue is.
        std::string text = kTexts[i % std::size(kTexts)];
        text += std::to_string(i++);
        eng::Label* label = eng::Label::createWithTTF(text, "HKYuanMini.ttf", 30);
        benchmark::DoNotOptimize(label);
        state.PauseTiming();
        eng::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DialogueLabel)->Unit(benchmark::kMicrosecond);

void BM_AutopilotRun(benchmark::State& state) {
    std::vector<double> all, labelled;
    for (auto _ : state) {
        auto run = launchHeadless();
        if (!run) {
            state.SkipWithError("the game did not launch");
            return;
        }
        Pilot pilot(*run);
        eng::Director* director = eng::Director::getInstance();
        for (int frame = 0; frame < 60 * 60 * 4; ++frame) {
            pilot.decide();
            const eng::Scene* before = director->getRunningScene();
            const std::size_t labels = eng::Label::renderedCount();
            const auto start = Clock::now();
            run->step(1);
            const double us =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (director->getRunningScene() != before)
                continue; // a scene load
            all.push_back(us);
            if (eng::Label::renderedCount() != labels)
                labelled.push_back(us);
            if (pilot.over())
                break;
        }
        if (!pilot.won()) {
            state.SkipWithError("the autopilot did not win");
            return;
        }
    }
    report(state, all);
    report(state, labelled, "label_");
}
BENCHMARK(BM_AutopilotRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
