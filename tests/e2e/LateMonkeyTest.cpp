// The monkey where it never gets by itself: the autopilot plays each level to a late moment
// (its boss fights, its victory overlay) and the monkey takes over from there. Under the asan
// preset any sanitizer report fails the run. TAM_LATE_MONKEY_SEEDS=N tries N seeds at each
// moment instead of one; TAM_LATE_MONKEY_RECORD=<folder> writes each run's input as a script.
#include "e2e/Autopilot.h"
#include "e2e/E2eRun.h"

#include "replay/InputScript.h"
#include "replay/Monkey.h"
#include "support/EngineFixture.h"
#include "level1/WinUI.h"
#include "level2/WinUI2.h"
#include "level3/WinUI3.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using e2e::Autopilot;
using tamtest::findNode;

constexpr long kMonkeyFrames = 3000;

struct Level {
    const char* button;
    std::function<bool(eng::Node*)> won;
};

const Level kLevels[] = {
    {"level1_70.png", [](eng::Node* s) { return findNode<WinUI>(s) != nullptr; }},
    {"level2_70.png", [](eng::Node* s) { return findNode<WinUI2>(s) != nullptr; }},
    {"level3_70.png", [](eng::Node* s) { return findNode<WinUI3>(s) != nullptr; }},
};

// Where the monkey takes over, as a share of the autopilot's frames to victory.
constexpr double kMoments[] = {0.6, 0.85, 0.97, 1.0};

eng::Scene* scene() {
    return eng::Director::getInstance()->getRunningScene();
}

// One run: the autopilot for `pilotFrames` frames (or to victory, when negative), then the
// monkey with `seed` (none for 0). Returns the frames the autopilot played.
long playThenMonkey(const Level& level, long pilotFrames, int seed, const std::string& record) {
    platform::RunConfig config = e2e::runConfig();
    srand48(11);
    platform::HeadlessRun run(config);
    EXPECT_TRUE(run.launched());
    platform::ScriptWriter recorder;
    std::string error;
    if (!record.empty() && recorder.open(record, error)) {
        recorder.writeSettings(e2e::kClockMs, {540, 960});
        run.input().setRecorder(&recorder);
    }
    run.step(2);
    Autopilot pilot(run);
    pilot.setHomeButton(level.button);
    long played = 0;
    while (played < 80000 && !run.ended() &&
           (pilotFrames < 0 ? !level.won(scene()) : played < pilotFrames)) {
        pilot.playFrame();
        ++played;
    }
    platform::Monkey monkey{std::uint64_t(seed)};
    for (long i = 0; seed != 0 && i < kMonkeyFrames && !run.ended(); ++i) {
        monkey.feed(run.frame(), run.input());
        run.step();
    }
    run.input().setRecorder(nullptr);
    recorder.close(error);
    return played;
}

TEST(LateMonkey, TakesOverAtTheBossesAndTheVictoryOfEachLevel) {
    const char* seedsVar = std::getenv("TAM_LATE_MONKEY_SEEDS");
    const int seeds = seedsVar ? std::atoi(seedsVar) : 1;
    const char* recordVar = std::getenv("TAM_LATE_MONKEY_RECORD");
    for (const Level& level : kLevels) {
        const long toVictory = playThenMonkey(level, -1, 0, "");
        ASSERT_LT(toVictory, 80000) << level.button << ": the autopilot did not win";
        for (double moment : kMoments)
            for (int seed = 1; seed <= seeds; ++seed) {
                const long frames = long(double(toVictory) * moment);
                std::string record;
                if (recordVar)
                    record = std::string(recordVar) + "/" + level.button + "-" +
                             std::to_string(frames) + "-" + std::to_string(seed) + ".txt";
                std::fprintf(stderr, "late monkey: %s at %ld, seed %d\n", level.button, frames,
                             seed);
                playThenMonkey(level, frames, seed, record);
            }
    }
}

} // namespace
