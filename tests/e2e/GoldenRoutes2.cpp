// The second level's golden moments: each of its six dialogues, each stage a few seconds in,
// the two notebooks the autopilot opens and the victory.
#include "e2e/GoldenRoutes.h"

#include "level2/SecondLevel.h"
#include "support/EngineFixture.h"

namespace e2e {
namespace {

constexpr int kIntoStage = 240; // frames, for the stage's enemies to come on

SecondLevel* level() {
    return tamtest::findNode<SecondLevel>(runningScene());
}
// The dialogue that opened as plotNumber became N (the first is SecondLevel::kFirstScript + 1).
template <int N> bool dialogue() {
    return level() && level()->plotNumber == N && dialogueShown();
}
template <int N> bool stageRuns() {
    return level() && level()->stage == N && level()->stageRunning;
}
template <int N> bool notebookIn() {
    return level() && level()->stage == N && notebookShown();
}

constexpr GoldenMoment kWon[] = {
    {"dialogueOpening", dialogue<22>, 1},
    {"firstWaves", stageRuns<1>, kIntoStage},
    {"notebookElective", notebookIn<2>, 0},
    {"dialogueAfterWaves", dialogue<23>, 1},
    {"electiveBoss", stageRuns<2>, kIntoStage},
    {"dialogueAfterElective", dialogue<24>, 1},
    {"moreWaves", stageRuns<3>, kIntoStage},
    {"ghost", stageRuns<4>, kIntoStage},
    {"dialogueAfterGhost", dialogue<25>, 1},
    {"cet4", stageRuns<5>, kIntoStage},
    {"dialogueAfterCet4", dialogue<26>, 1},
    {"cet6", stageRuns<6>, kIntoStage},
    {"notebookCet6", notebookIn<6>, 0},
    {"dialogueEnding", dialogue<27>, 1},
    {"victory", victoryShown, 2},
};

} // namespace

const GoldenLevel& secondLevelGolden() {
    static const GoldenLevel golden{
        "level2",
        "level2_70.png",
        "The second level won by the careful autopilot, the CET-4 guards shot in their order.",
        "The second level lost by ramming, then restarted from the defeat overlay and from the "
        "pause overlay.",
        kWon,
        {"secondRun", [] { return stageRuns<1>() && level()->tick >= 60; }, 0},
    };
    return golden;
}

} // namespace e2e
