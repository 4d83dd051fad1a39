// Going to the background in a level presses its pause where a player could press it, so that
// coming back shows the pause overlay; in each level, and through an input script's
// background and foreground events.
#include "platform/HeadlessRun.h"
#include "shell/AppDelegate.h"
#include "shell/GameFlow.h"
#include "shell/HomeScene.h"
#include "story/PlotPlayer.h"
#include "support/EngineFixture.h"
#include "support/Json.h"
#include "ui/HudLayer.h"
#include "ui/LevelControls.h"
#include "ui/PauseOverlay.h"

namespace {

using tamtest::findNode;

class BackgroundPauseTest : public tamtest::EngineFixture,
                            public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gameflow::install();
        enterLevel();
    }
    void enterLevel() {
        freshDirector();
        runScene(gameflow::createLevelScene(GetParam()));
        auto* level = dynamic_cast<LevelControls*>(scene()->getChildren()[0]);
        ASSERT_NE(level, nullptr);
        hud = level->getHud();
        ASSERT_NE(hud, nullptr);
    }
    // Away and back, then the frame that shows what the player comes back to.
    void awayAndBack() {
        app.applicationDidEnterBackground();
        EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
        app.applicationWillEnterForeground();
        step(1);
    }
    int pauseOverlays() const {
        int n = 0;
        for (eng::Node* child : hud->getChildren())
            n += dynamic_cast<PauseOverlay*>(child) != nullptr;
        return n;
    }

    AppDelegate app;
    HudLayer* hud = nullptr;
};

TEST_P(BackgroundPauseTest, ComingBackShowsThePauseOverlayOnce) {
    awayAndBack();
    EXPECT_EQ(pauseOverlays(), 1);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    awayAndBack();
    EXPECT_EQ(pauseOverlays(), 1) << "a second overlay over the first";
}

TEST_P(BackgroundPauseTest, NoPauseOverANotebookOrADialogue) {
    hud->openNotebook();
    step(1);
    awayAndBack();
    EXPECT_EQ(pauseOverlays(), 0) << "over the notebook";

    // The level's first dialogue, whenever its timeline brings it.
    enterLevel();
    for (int frame = 0; frame < 60 * 60 && !findNode<PlotPlayer>(scene()); ++frame)
        step(1);
    ASSERT_NE(findNode<PlotPlayer>(scene()), nullptr) << "no dialogue in the first minute";
    awayAndBack();
    EXPECT_EQ(pauseOverlays(), 0) << "over a dialogue";
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

INSTANTIATE_TEST_SUITE_P(EachLevel, BackgroundPauseTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(BackgroundPause, NothingOnTheHomeScreen) {
    platform::RunConfig config;
    config.assetFolder = TAM_ASSET_DIR;
    config.clockMs = 0;
    platform::HeadlessRun run(config);
    run.step(2);
    run.input().push(platform::HostEvent::application(true));
    run.input().push(platform::HostEvent::application(false));
    run.step(2);
    EXPECT_NE(findNode<HomeScene>(eng::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

// The events of an input script reach the game in their frame, and the frames between a
// background and a foreground stand still.
TEST(BackgroundPause, ScriptedBackgroundAndForegroundPauseTheLevel) {
    std::string error;
    const auto script = platform::parseInputScript("2 tap 270 305\n"
                                                   "40 background\n"
                                                   "50 foreground\n",
                                                   "script", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(platform::formatEvent(40, script->events[1].event), "40 background");
    EXPECT_EQ(platform::formatEvent(50, script->events[2].event), "50 foreground");

    platform::RunConfig config;
    config.assetFolder = TAM_ASSET_DIR;
    config.clockMs = 0;
    platform::HeadlessRun run(config);
    platform::ScriptPlayer player(&*script);
    auto runTo = [&](long frame) {
        while (run.frame() < frame) {
            player.feed(run.frame(), run.input());
            run.step();
        }
    };
    runTo(40);
    const auto before = jsontest::parse(run.dump());
    ASSERT_TRUE(before && before->get("scene"));
    EXPECT_TRUE(jsontest::findNodes(*before, "PauseUI").empty());
    EXPECT_FALSE(jsontest::findNodes(*before, "FirstPhase").empty());
    runTo(45);
    // Away, nothing moves: the tree is the one the background left (but its frame number).
    const auto away = jsontest::parse(run.dump());
    ASSERT_TRUE(away);
    EXPECT_EQ(jsontest::findNodes(*away, "PauseUI").size(), 1u);
    runTo(51);
    const auto after = jsontest::parse(run.dump());
    ASSERT_TRUE(after);
    EXPECT_EQ(jsontest::findNodes(*after, "PauseUI").size(), 1u);
    EXPECT_TRUE(after->get("directorPaused")->boolean);
}

} // namespace
