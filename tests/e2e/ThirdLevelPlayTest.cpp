// The third level played from the home screen through real input only, with a fixed clock.
// TAM_E2E_SHOTS=<folder> also draws the run and saves a picture of each phase and overlay.
#include "e2e/Autopilot.h"
#include "e2e/E2eRun.h"

#include "level1/FirstPhase.h"
#include "level3/CopyBoss.h"
#include "level3/Hero3.h"
#include "level3/SoftwareBoss.h"
#include "level3/ThirdPhase.h"
#include "level3/ThirdPhaseController.h"
#include "story/PemNote.h"
#include "support/EngineFixture.h"
#include "level3/DeadUI3.h"
#include "level3/MyUILayer3.h"
#include "level3/PauseUI3.h"
#include "level3/WinUI3.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

using e2e::Autopilot;
using tamtest::findNode;

// Plays the level frame by frame with the autopilot and, after each played frame, lets watch()
// record the phases, boss stages and answer counts it sees. The tests need that record because the
// state at the end no longer shows what was passed on the way. The level and hero are looked up
// anew at each use instead of being kept, so a restart or a change of scene leaves no old pointer
// in the fixture. Pictures are an extra of the same watching and are taken only when a folder is
// set.
class ThirdLevelPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // shots is handed over to be filled in; while it is empty, watch() records but takes no
        // pictures.
        platform::RunConfig config = e2e::runConfig(&shots);
        // The third level never seeds the generator: it goes on from where it stands.
        srand48(11);
        // Built after the seeding, so whatever the launch and the play draw from the generator
        // repeats from run to run.
        run = std::make_unique<platform::HeadlessRun>(config);
        ASSERT_TRUE(run->launched());
        run->step(2);
    }
    void TearDown() override { run.reset(); }

    eng::Scene* scene() const { return eng::Director::getInstance()->getRunningScene(); }
    // Asks the scene first, so the shared controller is returned only while a ThirdPhase is on
    // screen. Otherwise the result is null, whatever getshare() would give.
    ThirdPhaseController* level() const {
        return findNode<ThirdPhase>(scene()) ? ThirdPhaseController::getshare() : nullptr;
    }
    Hero3* hero() const { return level() ? level()->hero() : nullptr; }
    // For failure messages, so it copes with a missing level and prints IQ -1 when there is no
    // hero.
    std::string where() const {
        if (!level())
            return "not in the level";
        return "phase " + std::to_string(level()->currentPhase) + " tick " +
               std::to_string(level()->tick) + " IQ " +
               std::to_string(hero() ? hero()->getCurHP() : -1);
    }

    // Tests the condition before each frame and once more after the last, so a goal reached in the
    // final allowed frame still counts. The limit covers autopilot frames, not the extra ones
    // watch() runs for a picture.
    bool playUntil(Autopilot& pilot, const std::function<bool()>& done, long frames) {
        for (long i = 0; i < frames; ++i) {
            if (done())
                return true;
            pilot.playFrame();
            watch();
        }
        return done();
    }

    // What the run went through, and a picture of each moment the first time it is seen.
    void watch() {
        ThirdPhaseController* now = level();
        if (!now)
            return;
        phases.insert(now->currentPhase);
        if (Hero3* h = hero()) {
            // Keeps the peak, so the final check holds even if the count has dropped by then.
            mostAnswers = std::max(mostAnswers, h->rightCopyCount);
            if (now->copyBoss && !now->copyBoss->isDead && h->bulletType == 1)
                rightOnTheCopyBoss = true;
        }
        // Sampled once per played frame: a stage that came and went between two samples would not
        // be in the set.
        if (now->softwareBoss)
            stages.insert(now->softwareBoss->stage);
        if (shots.empty())
            return;
        // The first match names the picture, so overlays come before fights and fights before the
        // bare phase. A frame in phase 50 with the victory overlay up is "win", not "phase50".
        std::string moment;
        if (findNode<WinUI3>(scene()))
            moment = "win";
        else if (findNode<DeadUI3>(scene()))
            moment = "dead";
        else if (findNode<PemNote>(scene()))
            moment = "notebook";
        else if (now->softwareBoss && now->softwareBoss->stage >= 2)
            moment = "escorts";
        else if (now->copyBoss && !now->copyBoss->isDead && hero() && hero()->rightCopyCount >= 10)
            moment = "books";
        else
            moment = "phase" + std::to_string(now->currentPhase);
        // insert() reports false for a name already present, which limits each moment to one
        // picture per test.
        if (!seen.insert(moment).second)
            return;
        // These 20 frames run without the autopilot and without being recorded, so a run with
        // pictures does not play out exactly like one without.
        run->step(20);
        run->saveScreenshot(shots + "/level3-" + moment + ".png");
    }

    std::unique_ptr<platform::HeadlessRun> run;
    std::string shots;
    std::set<std::string> seen;
    std::set<int> phases, stages;
    int mostAnswers = 0;
    bool rightOnTheCopyBoss = false;
};

TEST_F(ThirdLevelPlay, FromTheHomeScreenToVictory) {
    Autopilot pilot(*run);
    pilot.setHomeButton("level3_70.png");
    auto won = [&] { return findNode<WinUI3>(scene()) != nullptr; };
    ASSERT_TRUE(playUntil(pilot, won, 60000))
        << "stuck at " << where() << ", last " << pilot.lastAction();

    RecordProperty("frames", static_cast<int>(run->frame()));
    for (int phase : {1, 2, 3, 4, 50})
        EXPECT_TRUE(phases.count(phase)) << "phase " << phase;
    EXPECT_GE(mostAnswers, 10) << "it caught right answers";
    EXPECT_TRUE(rightOnTheCopyBoss) << "its bullets turned right during the copy boss fight";
    // Both bosses are read through the controller after the victory, so it must still hold them
    // once beaten, and the level must still be in the scene behind the overlay.
    EXPECT_TRUE(level()->copyBoss->isDead);
    EXPECT_TRUE(level()->softwareBoss->isDead);
    // The last stage is read directly, but stage 5 below is already over and can only be found in
    // the recorded set.
    EXPECT_EQ(level()->softwareBoss->stage, 7);
    EXPECT_TRUE(stages.count(5)) << "the escorts were beaten";
    EXPECT_TRUE(level()->isPaused());
    EXPECT_GT(hero()->getCurHP(), 0);
    EXPECT_TRUE(MyUILayer3::getShare()->getMenu()->isEnabled());

    // Next closes the ring at the first level.
    ASSERT_TRUE(pilot.tapButton("next290.png"));
    // By now the scene has changed and level() would return null, which is why the checks on the
    // level come before the tap.
    run->step(3);
    EXPECT_NE(findNode<FirstPhase>(scene()), nullptr);
}

TEST_F(ThirdLevelPlay, DeathRestartsFromTheDefeatOverlayAndFromThePauseOverlay) {
    Autopilot pilot(*run, Autopilot::Style::Kamikaze);
    pilot.setHomeButton("level3_70.png");
    auto dead = [&] { return findNode<DeadUI3>(scene()) != nullptr; };
    ASSERT_TRUE(playUntil(pilot, dead, 30000)) << "never died at " << where();
    EXPECT_TRUE(level()->isPaused());
    EXPECT_TRUE(MyUILayer3::getShare()->getMenu()->isEnabled());
    // Remembered to show that a restart carries the remaining calls over instead of refilling
    // them.
    const int calls = MyUILayer3::getShare()->getCallRokCount();

    ASSERT_TRUE(pilot.tapButton("restart290.png"));
    run->step(3);
    EXPECT_EQ(findNode<DeadUI3>(scene()), nullptr);
    EXPECT_FALSE(level()->isPaused());
    EXPECT_EQ(hero()->getCurHP(), 5);
    EXPECT_EQ(level()->currentPhase, 1);
    // The tick may already have moved once in the three frames since the tap, so 0 and 1 are both
    // accepted.
    EXPECT_LE(level()->tick, 1);
    EXPECT_EQ(MyUILayer3::getShare()->getCallRokCount(), calls);

    // Play on into the wave, then pause and restart from the pause overlay.
    pilot.setStyle(Autopilot::Style::Careful);
    auto inWave = [&] { return level()->tick >= 8; };
    ASSERT_TRUE(playUntil(pilot, inWave, 20000)) << "at " << where();
    ASSERT_TRUE(pilot.tapButton("pause2.png"));
    run->step(3);
    ASSERT_NE(findNode<PauseUI3>(scene()), nullptr);
    // The pause overlay stops the whole Director, whereas the defeat above was checked on the
    // level node. The restart has to lift this pause too.
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    ASSERT_TRUE(pilot.tapButton("restart290.png"));
    run->step(3);
    EXPECT_EQ(findNode<PauseUI3>(scene()), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(level()->currentPhase, 1);
    // A full count of 9 and an empty list together show that the interrupted wave was thrown away,
    // not resumed.
    EXPECT_EQ(level()->waveBossLeft, 9);
    EXPECT_TRUE(level()->getBossArray()->empty());
    EXPECT_TRUE(MyUILayer3::getShare()->getMenu()->isEnabled());

    // The new run goes on from its opening dialogue to its wave.
    auto waveAgain = [&] { return level()->waveBossLeft < 9; };
    // A count below 9 means the wave has begun to send its enemies, so the restarted level really
    // runs.
    EXPECT_TRUE(playUntil(pilot, waveAgain, 5000)) << "at " << where();
}

} // namespace
