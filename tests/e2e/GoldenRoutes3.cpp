// The third level's golden moments: each of its five dialogues, both waves, both notebooks,
// the copy boss before and after the hero's answers turn right, the software boss's stages and
// the victory.
#include "e2e/GoldenRoutes.h"

#include "level3/CopyBoss.h"
#include "level3/Hero3.h"
#include "level3/SoftwareBoss.h"
#include "level3/ThirdPhase.h"
#include "level3/ThirdPhaseController.h"
#include "support/EngineFixture.h"

namespace e2e {
namespace {

constexpr int kIntoFight = 120; // frames, for the boss to come on

// Null unless a ThirdPhase node is on the running scene, whatever getshare() would return. Each
// condition below tests it before reading a member.
ThirdPhaseController* level() {
    return tamtest::findNode<ThirdPhase>(runningScene()) ? ThirdPhaseController::getshare()
                                                         : nullptr;
}
template <int N> bool inPhase() {
    return level() && level()->currentPhase == N;
}
template <int N> bool dialogueIn() {
    return inPhase<N>() && dialogueShown();
}
template <int N> bool notebookIn() {
    return inPhase<N>() && notebookShown();
}
// Uses >= because the condition is polled between frames and also has to hold if tick has already
// passed 12.
template <int N> bool inWave() {
    return inPhase<N>() && level()->tick >= 12;
}
bool copyBossOn() {
    return level() && level()->copyBoss;
}
// The order of the tests matters: the boss, then the hero, then the count, so that no null pointer
// is read.
bool answersRight() {
    return copyBossOn() && level()->hero() && level()->hero()->rightCopyCount >= 10;
}
// Holds from `Stage` upwards, unlike the exact match of inPhase(): softwareBossAt<2> is also true
// at stage 3, so a stage passed during the frames played after the last moment does not block the
// route.
template <int Stage> bool softwareBossAt() {
    return level() && level()->softwareBoss && level()->softwareBoss->stage >= Stage;
}

// Phases 2 and 4 each serve a notebook and a dialogue, told apart by which of the two is shown.
// The notebook comes first in the table, so the dialogue is looked for only after that moment has
// been kept.
constexpr GoldenMoment kWon[] = {
    {"dialogueOpening", dialogueIn<1>, 1},
    {"firstWave", inWave<1>, 0},
    {"notebookPolitical", notebookIn<2>, 0},
    {"dialogueCopyBoss", dialogueIn<2>, 1},
    {"copyBoss", copyBossOn, kIntoFight},
    {"answersRight", answersRight, 0},
    {"dialogueSecondWave", dialogueIn<3>, 1},
    {"secondWave", inWave<3>, 0},
    {"notebookProfessional", notebookIn<4>, 0},
    {"dialogueSoftwareBoss", dialogueIn<4>, 1},
    {"softwareBoss", softwareBossAt<1>, kIntoFight},
    {"escorts", softwareBossAt<2>, 60},
    {"escortsBeaten", softwareBossAt<5>, 0},
    {"dialogueEnding", dialogueIn<50>, 1},
    {"victory", victoryShown, 2},
};

} // namespace

// The second run is recognised by tick alone, at 8 or more, with no test of the phase.
const GoldenLevel& thirdLevelGolden() {
    static const GoldenLevel golden{
        "level3",
        "level3_70.png",
        "The third level won by the careful autopilot, catching the copy boss's right answers.",
        "The third level lost by ramming, then restarted from the defeat overlay and from the "
        "pause overlay.",
        kWon,
        {"secondRun", [] { return level() && level()->tick >= 8; }, 0},
    };
    return golden;
}

} // namespace e2e
