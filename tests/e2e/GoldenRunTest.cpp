// The first level compared with what we shipped: the autopilot's winning run and a death with
// both restarts, the node tree kept at the moments worth seeing (tests/data/golden/). The
// determinism tests compare a run with another run; this compares with the stored one, so a
// deterministic change of behaviour does not pass unseen. Rewrite with scripts/golden.
#include "e2e/Autopilot.h"
#include "e2e/Golden.h"

#include "level1/FirstPhaseController.h"
#include "story/PemNote.h"
#include "story/PlotPlayer.h"
#include "support/EngineFixture.h"
#include "ui/DeadUI.h"
#include "ui/MyUILayer.h"
#include "ui/PauseUI.h"
#include "ui/WinUI.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using e2e::Autopilot;
using tamtest::findNode;

constexpr std::int64_t kClockMs = 1767225600000;

class GoldenRun : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RunConfig config;
        config.assetFolder = TAM_ASSET_DIR;
        config.clockMs = kClockMs;
        run = std::make_unique<platform::HeadlessRun>(config);
        ASSERT_TRUE(run->launched());
        run->step(2);
    }
    void TearDown() override { run.reset(); }

    eng::Scene* scene() const { return eng::Director::getInstance()->getRunningScene(); }
    FirstPhaseController* level() const { return FirstPhaseController::getshare(); }
    bool inPhase(int phase) const { return level() && level()->phase == phase; }
    bool dialogueIn(int phase) const {
        return inPhase(phase) && findNode<PlotPlayer>(scene()) != nullptr;
    }

    // Plays until `done` holds (at most `frames`), plays `after` frames more, then keeps the
    // tree as `name`. False, with a failure, when `done` never held.
    bool moment(e2e::GoldenRun& golden, Autopilot& pilot, const std::string& name,
                const std::function<bool()>& done, int after = 0, long frames = 20000) {
        long i = 0;
        for (; i < frames && !done(); ++i)
            pilot.playFrame();
        if (!done()) {
            ADD_FAILURE() << "never reached " << name << ", last " << pilot.lastAction();
            return false;
        }
        for (int k = 0; k < after; ++k)
            pilot.playFrame();
        keep(golden, name);
        return true;
    }
    void keep(e2e::GoldenRun& golden, const std::string& name) {
        golden.capture(name, run->frame() - 1, run->dump());
    }

    std::unique_ptr<platform::HeadlessRun> run;
};

TEST_F(GoldenRun, FirstLevelWon) {
    e2e::GoldenRun golden("level1-won", "The first level won by the careful autopilot.");
    Autopilot pilot(*run);
    auto dialogue = [&](int phase) { return [this, phase] { return dialogueIn(phase); }; };
    auto phase = [&](int phase) { return [this, phase] { return inPhase(phase); }; };
    auto notebook = [&] { return findNode<PemNote>(scene()) != nullptr; };
    auto won = [&] { return findNode<WinUI>(scene()) != nullptr; };
    struct Moment {
        const char* name;
        std::function<bool()> done;
        int after; // frames played on once `done` holds
    };
    const Moment moments[] = {
        {"dialogueA", dialogue(1), 1},
        {"firstWave", [&] { return inPhase(2) && level()->tick >= 12; }, 0},
        {"dialogueB", dialogue(3), 1},
        {"wall", phase(4), 0},
        {"whistle", [&] { return inPhase(4) && MyUILayer::getShare()->getCallRokCount() == 0; },
         20},
        {"notebookPicture", phase(5), 20},
        {"dialogueC", dialogue(6), 1},
        {"pageCarrier", phase(7), 90},
        {"notebook", notebook, 0},
        {"dialogueD", dialogue(8), 1},
        {"bossArrives", phase(9), 120},
        {"bossAimed", phase(9), 600}, // 12 s into the fight
        {"bossFan", phase(9), 480},   // 20 s
        {"dialogueE", dialogue(10), 1},
        {"victory", won, 2},
    };
    keep(golden, "home");
    bool reached = true;
    for (const Moment& m : moments)
        if (!(reached = moment(golden, pilot, m.name, m.done, m.after)))
            break;
    EXPECT_TRUE(reached);
    const std::string report = golden.finish();
    EXPECT_TRUE(report.empty()) << report;
}

TEST_F(GoldenRun, FirstLevelLostAndRestarted) {
    e2e::GoldenRun golden("level1-lost", "The first level lost by ramming, then restarted "
                                         "from the defeat overlay and from the pause overlay.");
    Autopilot pilot(*run, Autopilot::Style::Kamikaze);
    bool reached = moment(
        golden, pilot, "defeat", [&] { return findNode<DeadUI>(scene()) != nullptr; }, 2);
    if (reached) {
        ASSERT_TRUE(pilot.tapButton("restart290.png"));
        run->step(3);
        keep(golden, "restartedFromDefeat");
        pilot.setStyle(Autopilot::Style::Careful);
        reached =
            moment(golden, pilot, "secondRun", [&] { return inPhase(2) && level()->tick >= 6; });
    }
    if (reached) {
        ASSERT_TRUE(pilot.tapButton("pause2.png"));
        run->step(3);
        keep(golden, "paused");
        ASSERT_TRUE(pilot.tapButton("restart290.png"));
        run->step(3);
        keep(golden, "restartedFromPause");
    }
    EXPECT_TRUE(reached);
    const std::string report = golden.finish();
    EXPECT_TRUE(report.empty()) << report;
}

} // namespace
