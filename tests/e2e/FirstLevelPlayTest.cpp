// The first level played from the home screen through real input only, with a fixed clock so
// that every run is the same. TAM_E2E_SHOTS=<folder> also draws the run and saves a picture of
// each moment worth seeing; TAM_E2E_RECORD=<file> writes the run's input as an input script
// (with --clock-ms 1767225600000 the program replays it, in a window or a browser too).
#include "e2e/Autopilot.h"
#include "e2e/E2eRun.h"

#include "level1/FirstPhaseController.h"
#include "level1/Hero.h"
#include "level1/PEBoss.h"
#include "shell/HomeScene.h"
#include "story/PemNote.h"
#include "support/EngineFixture.h"
#include "level1/DeadUI.h"
#include "level1/MyUILayer.h"
#include "level1/PauseUI.h"
#include "level1/WinUI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

using e2e::Autopilot;
using tamtest::findNode;

class FirstLevelPlay : public ::testing::Test {
protected:
    void SetUp() override { launch({540, 960}); }
    void launch(eng::Size frameSize) {
        run.reset();
        platform::RunConfig config = e2e::runConfig(&shots);
        config.frameSize = frameSize;
        run = std::make_unique<platform::HeadlessRun>(config);
        ASSERT_TRUE(run->launched());
        if (const char* path = std::getenv("TAM_E2E_RECORD")) {
            std::string error;
            ASSERT_TRUE(recorder.open(path, error)) << error;
            run->input().setRecorder(&recorder);
        }
        run->step(2);
    }
    void TearDown() override {
        run.reset();
        std::string error;
        EXPECT_TRUE(recorder.close(error)) << error;
    }

    eng::Scene* scene() const { return eng::Director::getInstance()->getRunningScene(); }
    FirstPhaseController* level() const { return FirstPhaseController::getshare(); }
    Hero* hero() const {
        return level() ? dynamic_cast<Hero*>(level()->getChildByTag(FirstPhaseController::kHeroTag))
                       : nullptr;
    }

    // Plays until `done` holds or `frames` have run; true when it held.
    bool playUntil(Autopilot& pilot, const std::function<bool()>& done, long frames) {
        for (long i = 0; i < frames; ++i) {
            if (done())
                return true;
            pilot.playFrame();
            snapMoments();
        }
        return done();
    }

    // One picture of each phase the first time it is seen, and of each overlay.
    void snapMoments() {
        if (shots.empty())
            return;
        std::string moment;
        if (findNode<WinUI>(scene()))
            moment = "win";
        else if (findNode<DeadUI>(scene()))
            moment = "dead";
        else if (findNode<PemNote>(scene()))
            moment = "notebook";
        else if (level())
            moment = "phase" + std::to_string(level()->phase);
        if (moment.empty() || !seen.insert(moment).second)
            return;
        run->step(20); // let it play a little so the picture shows the moment
        const int height = static_cast<int>(eng::Director::getInstance()->getWinSize().height);
        run->saveScreenshot(shots + "/level1-" + std::to_string(height) + "-" + moment + ".png");
    }

    platform::ScriptWriter recorder; // attached to the run, so it outlives it
    std::unique_ptr<platform::HeadlessRun> run;
    std::string shots;
    std::set<std::string> seen;
};

TEST_F(FirstLevelPlay, FromTheHomeScreenToVictory) {
    Autopilot pilot(*run);
    std::set<int> phases;
    auto won = [&] {
        if (level())
            phases.insert(level()->phase);
        return findNode<WinUI>(scene()) != nullptr;
    };
    ASSERT_TRUE(playUntil(pilot, won, 40000))
        << "stuck in phase " << (level() ? level()->phase : -1) << " at tick "
        << (level() ? level()->tick : -1) << ", last " << pilot.lastAction();

    RecordProperty("frames", static_cast<int>(run->frame()));
    EXPECT_EQ(phases, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(level()->phase, 11);
    EXPECT_TRUE(level()->isPaused());
    EXPECT_TRUE(level()->peBossTipUnlocked);
    EXPECT_EQ(level()->getChildByTag(FirstPhaseController::kBossTag), nullptr);
    ASSERT_NE(hero(), nullptr);
    EXPECT_GT(hero()->getHeroBlood(), 0);
    EXPECT_FALSE(MyUILayer::getShare()->getMenu()->isEnabled());
}

// A player with a keyboard only: Enter into the level, Space through its dialogues, the arrows
// to steer, X for the whistle, the back key to close the notebook, and the arrows and Enter on
// the victory overlay to go home.
TEST_F(FirstLevelPlay, TheKeyboardAloneWinsAndGoesHome) {
    Autopilot pilot(*run, Autopilot::Style::Careful, Autopilot::Controls::Keys);
    auto won = [&] { return findNode<WinUI>(scene()) != nullptr; };
    ASSERT_TRUE(playUntil(pilot, won, 40000))
        << "stuck in phase " << (level() ? level()->phase : -1) << " at tick "
        << (level() ? level()->tick : -1) << ", last " << pilot.lastAction();
    EXPECT_TRUE(level()->peBossTipUnlocked);
    for (eng::KeyCode key : {eng::KeyCode::Down, eng::KeyCode::Down, eng::KeyCode::Enter}) {
        run->key(key);
        run->step(2);
    }
    EXPECT_NE(findNode<HomeScene>(scene()), nullptr);
}

// A 3:4 frame gives a 540 x 720 design: everything placed by the window's size follows.
TEST_F(FirstLevelPlay, AShortWindowCanBeWonToo) {
    launch({768, 1024});
    ASSERT_EQ(eng::Director::getInstance()->getWinSize(), eng::Size(540, 720));
    Autopilot pilot(*run);
    auto won = [&] { return findNode<WinUI>(scene()) != nullptr; };
    ASSERT_TRUE(playUntil(pilot, won, 40000))
        << "stuck in phase " << (level() ? level()->phase : -1) << " at tick "
        << (level() ? level()->tick : -1) << ", last " << pilot.lastAction();
    EXPECT_TRUE(level()->peBossTipUnlocked);
}

TEST_F(FirstLevelPlay, DeathRestartsFromTheDefeatOverlayAndFromThePauseOverlay) {
    Autopilot pilot(*run, Autopilot::Style::Kamikaze);
    auto dead = [&] { return findNode<DeadUI>(scene()) != nullptr; };
    ASSERT_TRUE(playUntil(pilot, dead, 20000)) << "never died, last " << pilot.lastAction();
    EXPECT_TRUE(level()->isPaused());
    EXPECT_FALSE(MyUILayer::getShare()->getMenu()->isEnabled());

    ASSERT_TRUE(pilot.tapButton("restart290.png"));
    run->step(3);
    EXPECT_EQ(findNode<DeadUI>(scene()), nullptr);
    EXPECT_FALSE(level()->isPaused());
    EXPECT_TRUE(MyUILayer::getShare()->getMenu()->isEnabled());
    EXPECT_EQ(hero()->getHeroBlood(), 5);
    EXPECT_EQ(level()->phase, 1);
    EXPECT_LE(level()->tick, 1);

    // Play on a little, then pause and restart from the pause overlay.
    pilot.setStyle(Autopilot::Style::Careful);
    auto inWave = [&] { return level()->phase == 2 && level()->tick >= 6; };
    ASSERT_TRUE(playUntil(pilot, inWave, 20000)) << "last " << pilot.lastAction();
    ASSERT_TRUE(pilot.tapButton("pause2.png"));
    run->step(3);
    ASSERT_NE(findNode<PauseUI>(scene()), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    ASSERT_TRUE(pilot.tapButton("restart290.png"));
    run->step(3);
    EXPECT_EQ(findNode<PauseUI>(scene()), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(level()->phase, 1);
    EXPECT_EQ(hero()->getHeroBlood(), 5);
    EXPECT_TRUE(hero()->isTouchEnabled());

    // The new run goes on from its first dialogue.
    auto secondWave = [&] { return level()->phase == 2; };
    EXPECT_TRUE(playUntil(pilot, secondWave, 5000)) << "last " << pilot.lastAction();
}

} // namespace
