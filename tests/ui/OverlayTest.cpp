// Pause, defeat and victory overlays of the first level: their layout and where each button
// leads.
#include "LevelHudFixture.h"

#include "level1/FirstPhase.h"
#include "level1/FirstPhaseController.h"
#include "level2/SecondLevel.h"
#include "shell/HomeScene.h"
#include "support/EngineFixture.h"
#include "level1/DeadUI.h"
#include "level1/MyUILayer.h"
#include "level1/PauseUI.h"
#include "level1/WinUI.h"

namespace {

using namespace eng;
using tamtest::EngineFixture;
using tamtest::findNode;
using uitest::callLabel;

// The HUD puts this button 60 in from the right and top edges: 540 - 60 and 960 - 60.
constexpr Vec2 kPause{480, 900};
constexpr Vec2 kTop{270, 630};    // resume
constexpr Vec2 kMiddle{270, 480}; // restart / next
constexpr Vec2 kBottom{270, 330}; // home

// Counts the IQ icons by their tags 1 to 5, all of which must exist. After setHeroBlood(2) icons 1
// and 2 are visible and the result is 2.
int visibleIcons(MyUILayer* hud) {
    int n = 0;
    for (int k = 1; k <= 5; ++k)
        n += hud->getChildByTag(k)->isVisible();
    return n;
}

// The pictures of a menu's buttons, in order, as shown released or held down.
std::vector<std::string> buttonPictures(Node* overlay, bool pressed = false) {
    // Stays empty when the overlay has no menu, and children that are not image buttons are
    // skipped, so callers assert the size before they index.
    std::vector<std::string> out;
    if (Menu* menu = findNode<Menu>(overlay))
        for (Node* child : menu->getChildren()) {
            auto* button = dynamic_cast<ImageButton*>(child);
            if (!button)
                continue;
            // Pressed only while its picture is read; each button is left released, so a later tap
            // or reading starts from the normal state.
            button->setPressed(pressed);
            out.push_back(button->describePicture());
            button->setPressed(false);
        }
    return out;
}

// A substring is enough, so the tests do not depend on the rest of the description's format.
bool mentions(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

class OverlayTest : public uitest::LevelHudFixture {
protected:
    bool homeIsRunning() const { return findNode<HomeScene>(scene()) != nullptr; }
    // Shared by the defeat and victory tests. The overlay must already be in the running scene,
    // since it is left through a real tap on its home button.
    void expectHomeFrom(Layer* overlay) {
        ASSERT_NE(overlay, nullptr);
        // The tap takes the overlay out of the tree; without this reference it could be destroyed
        // before its parent and children are checked.
        RefPtr<Layer> keep(overlay);
        tap(kBottom);
        EXPECT_EQ(overlay->getParent(), nullptr);
        EXPECT_EQ(overlay->getChildrenCount(), 0u);
        // The overlay is gone at once, but the home scene is checked only after a step has let the
        // scene change.
        step(1);
        EXPECT_TRUE(homeIsRunning());
        EXPECT_FALSE(Director::getInstance()->isPaused());
    }
};

TEST_F(OverlayTest, PauseOverlayLayout) {
    // Added directly and not through the pause button, so the director keeps running and only the
    // layout is tested.
    PauseUI* pause = PauseUI::create();
    hud->addChild(pause);
    Sprite* panel = findNode<Sprite>(pause);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(mentions(panel->describePicture(), "uibackground.png"));
    EXPECT_EQ(panel->getPosition(), kMiddle);
    Menu* menu = findNode<Menu>(pause);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 2);
    // The three arrays run in the menu's child order: index 0 is resume, 1 restart, 2 home.
    const Vec2 at[] = {kTop, kMiddle, kBottom};
    const char* pictures[] = {"resume290.png", "restart290.png", "home290.png"};
    const char* pressed[] = {"resume320.png", "restart320.png", "home320.png"};
    // Asserted, not expected, because the loop below indexes three children.
    ASSERT_EQ(menu->getChildrenCount(), 3u);
    const std::vector<std::string> shownPressed = buttonPictures(pause, true);
    ASSERT_EQ(shownPressed.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->getChildren()[i]->getPosition(), at[i]) << i;
        EXPECT_TRUE(mentions(menu->getChildren()[i]->describePicture(), pictures[i])) << i;
        EXPECT_TRUE(mentions(shownPressed[i], pressed[i])) << i;
    }
}

TEST_F(OverlayTest, ResultOverlaysLayout) {
    struct Case {
        Layer* overlay;
        const char* title;
        const char* first;
        const char* firstPressed;
        const char* homePressed; // the defeat overlay's own picture differs from the victory's
    };
    // Both overlays share one layout, so a row holds only what differs: the title, the first
    // button's pictures and the home button's pressed picture.
    const Case cases[] = {
        {DeadUI::create(), "YOU FAIL!", "restart290.png", "restart320.png", "home302.png"},
        {WinUI::create(), "YOU WIN!", "next290.png", "next290.png", "home320.png"}};
    for (const Case& c : cases) {
        Label* title = findNode<Label>(c.overlay);
        ASSERT_NE(title, nullptr) << c.title;
        EXPECT_EQ(title->getString(), c.title);
        EXPECT_EQ(title->getPosition(), Vec2(270, 650)) << c.title;
        EXPECT_EQ(title->getColor(), Color3B::black()) << c.title;
        EXPECT_EQ(title->getLocalZOrder(), 2) << c.title;
        const std::vector<std::string> pictures = buttonPictures(c.overlay);
        ASSERT_EQ(pictures.size(), 2u) << c.title;
        EXPECT_TRUE(mentions(pictures[0], c.first)) << c.title;
        EXPECT_TRUE(mentions(pictures[1], "home290.png")) << c.title;
        const std::vector<std::string> pressed = buttonPictures(c.overlay, true);
        ASSERT_EQ(pressed.size(), 2u) << c.title;
        EXPECT_TRUE(mentions(pressed[0], c.firstPressed)) << c.title;
        EXPECT_TRUE(mentions(pressed[1], c.homePressed)) << c.title;
        Menu* menu = findNode<Menu>(c.overlay);
        // With no resume button, the first button takes the middle place and the top one stays
        // empty.
        EXPECT_EQ(menu->getChildren()[0]->getPosition(), kMiddle) << c.title;
        EXPECT_EQ(menu->getChildren()[1]->getPosition(), kBottom) << c.title;
    }
}

TEST_F(OverlayTest, NextButtonShowsOnePicturePressedOrNot) {
    WinUI* win = WinUI::create();
    hud->addChild(win, 30);
    // Child 0 of the victory menu is the next button; home is child 1.
    auto* next = dynamic_cast<ImageButton*>(findNode<Menu>(win)->getChildren()[0]);
    ASSERT_NE(next, nullptr);
    const std::string normal = next->describePicture();
    next->setPressed(true);
    EXPECT_EQ(next->describePicture(), normal);
}

TEST_F(OverlayTest, PauseFreezesTheGameAndResumeGivesEverythingBack) {
    tap(kPause);
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_FALSE(hud->getMenu()->isEnabled());
    // Unlike the third level, pausing here also stops the hero from listening to touches.
    EXPECT_FALSE(heroLayer()->isTouchEnabled());
    PauseUI* pause = findNode<PauseUI>(hud);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getParent(), hud);

    // Nothing moves while paused: the timeline stays before its first step.
    step(120);
    // 120 steps are twice what brings the tick to 1 in a running level, so a leak in the pause
    // would show.
    EXPECT_EQ(logic->tick, 0);

    tap(kTop);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_TRUE(hud->getMenu()->isEnabled());
    EXPECT_TRUE(heroLayer()->isTouchEnabled());
    EXPECT_EQ(findNode<PauseUI>(hud), nullptr);
    // Exactly 1 also shows that the paused steps were not saved up: 180 counted steps would have
    // taken the tick further.
    step(60);
    EXPECT_EQ(logic->tick, 1);
}

TEST_F(OverlayTest, PauseRestartStartsTheLevelAgain) {
    // Blood and calls are both moved off their starting values, so five icons and "X0" below can
    // only come from the restart.
    hud->setHeroBlood(2);
    hud->setCallRokCount(3);
    // Held so that the new hero cannot be given the old one's address, which would make the
    // comparison below meaningless.
    RefPtr<Node> oldHero(logic->getChildByTag(1));
    tap(kPause);
    tap(kMiddle);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_TRUE(hud->getMenu()->isEnabled());
    EXPECT_EQ(findNode<PauseUI>(hud), nullptr);
    EXPECT_EQ(visibleIcons(hud), 5);
    EXPECT_EQ(callLabel(hud), "X0");
    // The same controller is still in use: this level resets its logic layer in place and replaces
    // the hero, where the third level replaces the whole layer.
    EXPECT_EQ(logic->tick, 0);
    EXPECT_NE(logic->getChildByTag(1), oldHero.get());
    EXPECT_EQ(oldHero->getParent(), nullptr);
    EXPECT_TRUE(heroLayer()->isTouchEnabled());
}

TEST_F(OverlayTest, PauseHomeResumesTheDirectorAndShowsTheHomeScreen) {
    tap(kPause);
    tap(kBottom);
    // The home action itself must resume the director, before any further step.
    EXPECT_FALSE(Director::getInstance()->isPaused());
    step(1);
    EXPECT_TRUE(homeIsRunning());
}

TEST_F(OverlayTest, DefeatRestartWakesTheLevel) {
    hud->setHeroBlood(0);
    // Called directly, with the blood already at 0, to bring up the defeat overlay without playing
    // a fight.
    logic->hreoIsDead();
    DeadUI* dead = findNode<DeadUI>(hud);
    ASSERT_NE(dead, nullptr);
    // The first level's defeat turns the HUD's menu off, so the restart has to give it back; the
    // third level's leaves it on.
    EXPECT_FALSE(hud->getMenu()->isEnabled());
    EXPECT_TRUE(logic->isPaused());

    tap(kMiddle);
    EXPECT_EQ(findNode<DeadUI>(hud), nullptr);
    EXPECT_TRUE(hud->getMenu()->isEnabled());
    // The defeat paused the logic layer, so the restart has to wake it as well as reset it, or the
    // tick would stay at 0.
    EXPECT_FALSE(logic->isPaused());
    EXPECT_EQ(visibleIcons(hud), 5);
    EXPECT_EQ(callLabel(hud), "X0");
    EXPECT_EQ(logic->tick, 0);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    // The timeline runs again from its first step.
    step(60);
    EXPECT_EQ(logic->tick, 1);
}

TEST_F(OverlayTest, HomeFromTheDefeatOverlayShowsTheHomeScreen) {
    hud->addChild(DeadUI::create(), 1);
    // Pauses only the logic layer, standing in for a real defeat; the director runs on.
    logic->pause();
    expectHomeFrom(findNode<DeadUI>(hud));
}

TEST_F(OverlayTest, HomeFromTheVictoryOverlayShowsTheHomeScreen) {
    hud->addChild(WinUI::create(), 30);
    logic->pause();
    expectHomeFrom(findNode<WinUI>(hud));
}

TEST_F(OverlayTest, VictoryNextLeavesTheLevel) {
    WinUI* win = WinUI::create();
    hud->addChild(win, 30);
    // The next button has to work while the logic layer is paused, as it is put here by hand.
    logic->pause();
    tap(kMiddle);
    step(1);
    EXPECT_NE(findNode<SecondLevel>(scene()), nullptr);
}

} // namespace
