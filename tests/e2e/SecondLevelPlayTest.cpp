// The second level played from the home screen through real input only, with a fixed clock so
// that every run is the same: won, with the CET-4 order broken, and lost and restarted.
// TAM_E2E_SHOTS=<folder> also draws the run and saves a picture of each stage and overlay.
#include "e2e/Autopilot.h"
#include "e2e/E2eRun.h"

#include "level2/CET4EnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/Isprite.h"
#include "level2/SecondLevel.h"
#include "story/PemNote.h"
#include "support/EngineFixture.h"
#include "level2/DeadUI2.h"
#include "level2/MyUILayer2.h"
#include "level2/PauseUI2.h"
#include "level2/WinUI2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using e2e::Autopilot;
using tamtest::findNode;

// Plays the second level in a headless run, with an autopilot giving the input and the tests
// reading the level's state between frames. SetUp builds the run and then the pilot on top of it;
// each test plays on through playUntil until its condition holds, then checks the scene. On the
// way playUntil gathers the stage numbers met and, when a picture folder is set, saves a picture
// of each new moment. Scene, level and hero are looked up afresh at each use, so no pointer
// outlives a restart or a change of scene.
class SecondLevelPlay : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RunConfig config = e2e::runConfig(&shots);
        config.frameSize = {540, 960};
        run = std::make_unique<platform::HeadlessRun>(config);
        ASSERT_TRUE(run->launched());
        run->step(2);
        pilot = std::make_unique<Autopilot>(*run);
        pilot->setHomeButton("level2_70.png");
    }
    // The pilot was built on *run, so it goes first.
    void TearDown() override {
        pilot.reset();
        run.reset();
    }

    eng::Scene* scene() const { return eng::Director::getInstance()->getRunningScene(); }
    SecondLevel* level() const { return findNode<SecondLevel>(scene()); }
    Isprite* hero() const { return level()->getHeroLayer()->getHero(); }
    // Goes into failure messages, so it has to work when the run is stuck outside the level too.
    std::string where() const {
        if (!level())
            return "outside the level";
        return "stage " + std::to_string(level()->stage) + " tick " +
               std::to_string(level()->tick) + ", last " + pilot->lastAction();
    }

    // Plays until `done` holds or `frames` have run; true when it held.
    bool playUntil(const std::function<bool()>& done, long frames) {
        // The condition is tested before each frame, so one that already holds costs no frame; the
        // call after the loop catches one that came true in the last frame. Frames stepped by
        // snapMoments are not counted in the limit.
        for (long i = 0; i < frames; ++i) {
            if (done())
                return true;
            pilot->playFrame();
            if (level())
                stages.insert(level()->stage);
            snapMoments();
        }
        return done();
    }

    // One picture of each stage the first time it runs, and of each overlay.
    void snapMoments() {
        if (shots.empty() || !level())
            return;
        std::string moment;
        // The first match names the moment, so an overlay wins over the stage beneath it.
        if (findNode<WinUI2>(scene()))
            moment = "win";
        else if (findNode<DeadUI2>(scene()))
            moment = "dead";
        else if (findNode<PemNote>(scene()))
            moment = "notebook";
        else if (auto* cet4 =
                     dynamic_cast<CET4EnemyLayer*>(level()->getChildByTag(SecondLevel::kCET4Tag));
                 cet4 && cet4->getOrderBroken())
            moment = "cet4-order-broken";
        else if (level()->stageRunning && !level()->isPaused())
            moment = "stage" + std::to_string(level()->stage);
        // insert() reports false for a name already there, which keeps each moment to one picture.
        if (moment.empty() || !seen.insert(moment).second)
            return;
        // These frames run without the pilot, so a run that takes pictures plays differently from
        // one that does not.
        run->step(moment == "notebook" || moment == "win" || moment == "dead" ? 20 : 240);
        run->saveScreenshot(shots + "/level2-" + moment + ".png");
    }

    std::unique_ptr<platform::HeadlessRun> run;
    std::unique_ptr<Autopilot> pilot;
    std::string shots;
    std::set<std::string> seen;
    std::set<int> stages;
};

TEST_F(SecondLevelPlay, FromTheHomeScreenToVictory) {
    bool orderKept = true;
    // playUntil calls this before each frame, and orderKept stays false once a broken order was
    // seen, even if the CET-4 layer is gone by the victory.
    auto won = [&] {
        if (level())
            if (auto* cet4 =
                    dynamic_cast<CET4EnemyLayer*>(level()->getChildByTag(SecondLevel::kCET4Tag)))
                orderKept = orderKept && !cet4->getOrderBroken();
        return findNode<WinUI2>(scene()) != nullptr;
    };
    ASSERT_TRUE(playUntil(won, 60000)) << where();
    RecordProperty("frames", static_cast<int>(run->frame()));
    // Compares the whole set, so a skipped stage fails as well as an unexpected one.
    EXPECT_EQ(stages, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(orderKept) << "the guards fell in their order";
    // The dialogues are numbered 22 to 27.
    EXPECT_EQ(level()->plotNumber, 27) << "all six dialogues";
    EXPECT_FALSE(level()->isPaused());
    EXPECT_TRUE(MyUILayer2::getShare()->getMenu()->isEnabled()) << "the HUD stays on";
    EXPECT_EQ(hero()->getSpetial(), 1) << "the failed exam leaves him unreachable";
    EXPECT_FALSE(level()->getHeroLayer()->isTouchEnabled());
}

TEST_F(SecondLevelPlay, BreakingTheCET4OrderTurnsTheOtherGuardsIntoRingShooters) {
    pilot->setBreakOrder(true);
    // Null until the level and its CET-4 layer exist, so the conditions below test it first.
    auto cet4 = [&] {
        return level()
                   ? dynamic_cast<CET4EnemyLayer*>(level()->getChildByTag(SecondLevel::kCET4Tag))
                   : nullptr;
    };
    ASSERT_TRUE(playUntil([&] { return cet4() && cet4()->getOrderBroken(); }, 50000)) << where();
    EXPECT_EQ(cet4()->getGuards()->count(), 5u) << "the second guard fell first";
    for (Isprite* guard : *cet4()->getGuards())
        EXPECT_EQ(guard->getFireKind(), 6) << guard->getKind();
    // Within the next volley the rings are in the air: five guards, 18 bullets each.
    std::size_t most = 0;
    // The result is ignored on purpose: the peak is checked below. It is a running maximum because
    // the count can drop again between frames; 5 * 18 = 90 ends the wait early.
    playUntil(
        [&] {
            most = std::max(most, level()->enemyBullets->count());
            return most >= 5 * 18;
        },
        150);
    EXPECT_GE(most, 5u * 18);
}

TEST_F(SecondLevelPlay, DeathRestartsFromTheDefeatOverlayAndFromThePauseOverlay) {
    pilot->setStyle(Autopilot::Style::Kamikaze);
    auto dead = [&] { return findNode<DeadUI2>(scene()) != nullptr; };
    ASSERT_TRUE(playUntil(dead, 20000)) << where();
    EXPECT_TRUE(level()->isPaused());
    EXPECT_FALSE(hero()->isVisible());

    ASSERT_TRUE(pilot->tapButton("restart290.png"));
    run->step(3);
    EXPECT_EQ(findNode<DeadUI2>(scene()), nullptr);
    EXPECT_FALSE(level()->isPaused());
    EXPECT_TRUE(MyUILayer2::getShare()->getMenu()->isEnabled());
    EXPECT_EQ(hero()->getHP(), 5);
    EXPECT_TRUE(hero()->isVisible());
    EXPECT_EQ(level()->stage, 1);
    // Three frames have run since the tap, so the new run may already have counted a tick.
    EXPECT_LE(level()->tick, 1);

    pilot->setStyle(Autopilot::Style::Careful);
    // Gets well past the start of the stage, so that the restart below has progress to throw away.
    // It uses level() unchecked, as the restart left the level on screen.
    auto inWaves = [&] { return level()->stageRunning && level()->tick >= 60; };
    ASSERT_TRUE(playUntil(inWaves, 20000)) << where();
    ASSERT_TRUE(pilot->tapButton("pause2.png"));
    run->step(3);
    ASSERT_NE(findNode<PauseUI2>(scene()), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    // Both overlays use this picture for their restart button; the defeat overlay was checked to
    // be gone, so the tap goes to the pause overlay.
    ASSERT_TRUE(pilot->tapButton("restart290.png"));
    run->step(3);
    EXPECT_EQ(findNode<PauseUI2>(scene()), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(level()->stage, 1);
    EXPECT_EQ(hero()->getHP(), 5);
    EXPECT_EQ(MyUILayer2::getShare()->getCallRokCount(), 2);

    // The new run opens with its first dialogue and goes on into the waves.
    EXPECT_TRUE(playUntil([&] { return level()->stageRunning == 1; }, 5000)) << where();
}

} // namespace
