// Every screen of the first level driven by keys alone, headless: the home screen, the
// notebook, the pause overlay and the result overlays, with the focus moved by the arrows and
// pressed by Enter or Space, and the back key.
#include "level1/FirstPhaseController.h"
#include "shell/HomeScene.h"
#include "story/PemNote.h"
#include "story/PlotPlayer.h"
#include "support/EngineFixture.h"
#include "level1/DeadUI.h"
#include "level1/MyUILayer.h"
#include "level1/PauseUI.h"
#include "level1/WinUI.h"

#include "engine/input/TouchDispatcher.h"
#include "platform/HeadlessRun.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using eng::KeyCode;
using tamtest::findNode;

class KeysOnly : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RunConfig config;
        config.assetFolder = TAM_ASSET_DIR;
        config.clockMs = 1767225600000;
        run = std::make_unique<platform::HeadlessRun>(config);
        ASSERT_TRUE(run->launched());
        run->step(2);
    }
    void TearDown() override { run.reset(); }

    eng::Scene* scene() const { return eng::Director::getInstance()->getRunningScene(); }
    bool paused() const { return eng::Director::getInstance()->isPaused(); }
    // Presses a key and lets two frames run (the press and its release).
    void press(KeyCode key) {
        run->key(key);
        run->step(2);
    }
    // The picture the focused button shows, "-" without a focus.
    std::string focus() const {
        const eng::ImageButton* b =
            eng::Director::getInstance()->getTouchDispatcher().menuFocus().focused();
        return b ? b->describePicture() : "-";
    }
    // Home screen to the first level, then Space through its opening dialogue.
    void enterLevelOne() {
        ASSERT_NE(findNode<HomeScene>(scene()), nullptr);
        press(KeyCode::Down);
        EXPECT_EQ(focus(), "level1_80.png") << "the first press shows the focus on level one";
        press(KeyCode::Enter);
        ASSERT_NE(FirstPhaseController::getshare(), nullptr);
        for (int i = 0; i < 200 && !findNode<PlotPlayer>(scene()); ++i)
            run->step(1);
        for (int i = 0; i < 40 && findNode<PlotPlayer>(scene()); ++i)
            press(KeyCode::Space);
        ASSERT_EQ(findNode<PlotPlayer>(scene()), nullptr) << "Space read the dialogue through";
    }
    std::unique_ptr<platform::HeadlessRun> run;
};

TEST_F(KeysOnly, HomeNotebookAndPauseOverlay) {
    enterLevelOne();
    MyUILayer* hud = MyUILayer::getShare();

    // N opens the notebook; its close button is the first, and Enter presses it.
    press(KeyCode::N);
    ASSERT_NE(findNode<PemNote>(hud), nullptr);
    EXPECT_TRUE(paused());
    press(KeyCode::Escape); // the back key does not pause under the book: it closes it
    EXPECT_EQ(findNode<PemNote>(hud), nullptr);
    EXPECT_EQ(findNode<PauseUI>(hud), nullptr);
    EXPECT_FALSE(paused());
    press(KeyCode::N);
    press(KeyCode::Right);
    EXPECT_EQ(focus(), "X45.png");
    press(KeyCode::Space);
    EXPECT_EQ(findNode<PemNote>(hud), nullptr);
    EXPECT_FALSE(paused());

    // The back key pauses; the arrows walk resume, restart, home; Enter presses.
    press(KeyCode::Escape);
    ASSERT_NE(findNode<PauseUI>(hud), nullptr);
    press(KeyCode::Up);
    EXPECT_EQ(focus(), "resume320.png");
    press(KeyCode::Down);
    EXPECT_EQ(focus(), "restart320.png");
    press(KeyCode::Up);
    press(KeyCode::Enter);
    EXPECT_EQ(findNode<PauseUI>(hud), nullptr);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(hud->getMenu()->isEnabled());
    // The back key resumes too.
    press(KeyCode::Escape);
    press(KeyCode::Escape);
    EXPECT_EQ(findNode<PauseUI>(hud), nullptr);
    EXPECT_FALSE(paused());

    // And home, from the third button.
    press(KeyCode::Escape);
    for (KeyCode k : {KeyCode::Down, KeyCode::Down, KeyCode::Down})
        press(k);
    EXPECT_EQ(focus(), "home320.png");
    press(KeyCode::Enter);
    EXPECT_NE(findNode<HomeScene>(scene()), nullptr);
    EXPECT_FALSE(paused());
    // Up from the first button comes round to quit, which ends the game.
    press(KeyCode::Down);
    press(KeyCode::Up);
    EXPECT_EQ(focus(), "Quit_80.png");
    press(KeyCode::Enter);
    EXPECT_TRUE(run->ended());
}

TEST_F(KeysOnly, DefeatAndVictoryOverlays) {
    enterLevelOne();
    FirstPhaseController* logic = FirstPhaseController::getshare();
    MyUILayer* hud = MyUILayer::getShare();

    logic->hreoIsDead();
    run->step(1);
    ASSERT_NE(findNode<DeadUI>(hud), nullptr);
    press(KeyCode::Down);
    EXPECT_EQ(focus(), "restart320.png");
    press(KeyCode::Enter);
    EXPECT_EQ(findNode<DeadUI>(hud), nullptr);
    EXPECT_FALSE(logic->isPaused());
    EXPECT_TRUE(hud->getMenu()->isEnabled());

    // The last tick of the timeline wins the level.
    logic->tick = 80;
    for (int i = 0; i < 120 && !findNode<WinUI>(hud); ++i)
        run->step(1);
    ASSERT_NE(findNode<WinUI>(hud), nullptr);
    press(KeyCode::Down);
    EXPECT_EQ(focus(), "next290.png");
    press(KeyCode::Down);
    EXPECT_EQ(focus(), "home320.png");
    press(KeyCode::Enter);
    EXPECT_NE(findNode<HomeScene>(scene()), nullptr);
}

} // namespace
