// The first level's golden moments.
#include "e2e/GoldenRoutes.h"

#include "level1/FirstPhaseController.h"
#include "story/PemNote.h"
#include "story/PlotPlayer.h"
#include "support/EngineFixture.h"
#include "level1/MyUILayer.h"
#include "ui/ResultOverlay.h"

namespace e2e {

// Reads the running scene to tell which overlay is on it, and tables the conditions at which the
// first level's winning run is captured. The test takes the table's rows in order: it polls a
// row's condition before every frame, plays the row's extra frames once it holds, keeps the tree
// and moves on to the next row. The lookups are shared with the second level's table.
eng::Scene* runningScene() {
    return eng::Director::getInstance()->getRunningScene();
}
bool dialogueShown() {
    return tamtest::findNode<PlotPlayer>(runningScene()) != nullptr;
}
bool notebookShown() {
    return tamtest::findNode<PemNote>(runningScene()) != nullptr;
}
bool victoryShown() {
    return tamtest::findNode<VictoryOverlay>(runningScene()) != nullptr;
}

namespace {

// Polling starts on the home screen, so a null controller has to count as "not yet".
template <int N> bool inPhase() {
    const FirstPhaseController* level = FirstPhaseController::getshare();
    return level && level->phase == N;
}
template <int N> bool dialogueIn() {
    return inPhase<N>() && dialogueShown();
}

// Rows with the same condition add up, because it already holds when the next row is polled:
// bossArrives is kept 120 frames into phase 9, bossAimed at 120 + 600 = 720 and bossFan at 720 +
// 480 = 1200.
constexpr GoldenMoment kWon[] = {
    {"dialogueA", dialogueIn<1>, 1},
    {"firstWave", [] { return inPhase<2>() && FirstPhaseController::getshare()->tick >= 12; }, 0},
    {"dialogueB", dialogueIn<3>, 1},
    {"wall", inPhase<4>, 0},
    {"whistle", [] { return inPhase<4>() && MyUILayer::getShare()->getCallRokCount() == 0; }, 20},
    {"notebookPicture", inPhase<5>, 20},
    {"dialogueC", dialogueIn<6>, 1},
    {"pageCarrier", inPhase<7>, 90},
    {"notebook", notebookShown, 0},
    {"dialogueD", dialogueIn<8>, 1},
    {"bossArrives", inPhase<9>, 120},
    {"bossAimed", inPhase<9>, 600}, // 12 s into the fight
    {"bossFan", inPhase<9>, 480},   // 20 s
    {"dialogueE", dialogueIn<10>, 1},
    {"victory", victoryShown, 2},
};

} // namespace

const GoldenLevel& firstLevelGolden() {
    static const GoldenLevel level{
        "level1",
        "level1_70.png",
        "The first level won by the careful autopilot.",
        "The first level lost by ramming, then restarted from the defeat overlay and from the "
        "pause overlay.",
        kWon,
        {"secondRun", [] { return inPhase<2>() && FirstPhaseController::getshare()->tick >= 6; },
         0},
    };
    return level;
}

} // namespace e2e
