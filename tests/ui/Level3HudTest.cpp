// The third level's HUD and overlays: what differs from the first level's.
#include "level1/FirstPhase.h"
#include "level2/SecondLevel.h"
#include "level3/Level3Fixture.h"
#include "shell/HomeScene.h"
#include "story/PemNote.h"
#include "level3/DeadUI3.h"
#include "level3/PauseUI3.h"
#include "level2/WinUI2.h"
#include "level3/WinUI3.h"

#include "LevelHudFixture.h"

namespace {

using namespace eng;
using tamtest::findNode;

using l3test::kNotebook;
using l3test::kPause;
using l3test::kWhistle;
constexpr Vec2 kTop{270, 630};    // resume
constexpr Vec2 kMiddle{270, 480}; // restart / next
constexpr Vec2 kBottom{270, 330}; // home

// Adds to the level fixture a way to read the call count and one check shared by the two restart
// tests.
class Level3HudTest : public l3test::Level3Fixture {
protected:
    // Looks the label up afresh on each call, because the HUD replaces the label node whenever the
    // count changes and a kept pointer would go stale. One call left reads "X1".
    std::string callLabel() const {
        auto* label = dynamic_cast<Label*>(hud()->getChildByTag(10));
        return label ? label->getString() : "<none>";
    }
    // The old controller's hero, held so that a test can see it has left the tree.
    RefPtr<Node> oldHero;
    // Run after a restart. The caller must have set oldHero before it and must keep `old` alive,
    // since its parent is read here although the tree has let it go.
    void expectFreshController(ThirdPhaseController* old) {
        ThirdPhaseController* now = level();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, old);
        EXPECT_EQ(old->getParent(), nullptr);
        EXPECT_EQ(now->getParent(), ThirdPhase::getShare());
        EXPECT_EQ(now->getTag(), 1);
        EXPECT_EQ(now->getLocalZOrder(), 10);
        // Exactly one controller may remain: a second would mean the new layer was added beside
        // the old one.
        EXPECT_EQ(childrenOf<ThirdPhaseController>(ThirdPhase::getShare()).size(), 1u);
        EXPECT_EQ(now->tick, 0);
        EXPECT_EQ(now->currentPhase, 1);
        EXPECT_FALSE(now->zhengzhiBossTipUnlocked);
        // The pause test cuts the icons to three first, so five here shows that the restart
        // refilled them.
        EXPECT_EQ(iqShown(), 5);
        EXPECT_NE(now->hero(), oldHero.get());
        EXPECT_FALSE(Director::getInstance()->isPaused());
        EXPECT_TRUE(hud()->getMenu()->isEnabled());
        // A director or controller left paused would keep the tick at 0.
        step(60);
        EXPECT_EQ(level()->tick, 1) << "the timeline starts again with the opening";
    }
};

TEST_F(Level3HudTest, StartsWithOneCallThatStrikesTheGenericBossesOnly) {
    EXPECT_EQ(callLabel(), "X1");
    EXPECT_EQ(hud()->getParent(), ThirdPhase::getShare());
    EXPECT_EQ(hud()->getLocalZOrder(), 20);
    holdTimers();
    Boss* boss = addBoss({200, 600});
    addBossBullet(boss, boss->getBulletArray(), {200, 500}, 1);
    // This boss goes into the level's softwareBoss field and not through addBoss; its HP must
    // still be 180 after the whistle.
    SoftwareBoss* software = SoftwareBoss::creatBoss("dog.png", *level());
    level()->addChild(software, 2, 4);
    level()->softwareBoss = software;
    // Held so that its parent can still be read once the whistle has emptied the bullet array.
    RefPtr<Bullet3> shot = boss->getBulletArray()->objectAtIndex(0);

    tap(kWhistle);
    EXPECT_EQ(callLabel(), "X0");
    EXPECT_TRUE(level()->getBossArray()->empty());
    EXPECT_TRUE(boss->getBulletArray()->empty());
    EXPECT_EQ(shot->getParent(), nullptr);
    // The call takes 1000 from 10 HP and the result is not clamped at zero: it stays at -990.
    EXPECT_EQ(boss->getEnemy()->getCurHP(), 10 - 1000);
    EXPECT_TRUE(boss->getEnemy()->isDead);
    EXPECT_EQ(software->getEnemy()->getCurHP(), 180);

    // With the count at 0 the button only clicks and returns early, so the label does not go on to
    // "X-1".
    tap(kWhistle);
    EXPECT_EQ(callLabel(), "X0") << "no calls left";
}

// The HUD lowers the count after calling the level, whatever was there to be hit.
TEST_F(Level3HudTest, AWhistleOnAnEmptyFieldStillUsesTheCall) {
    tap(kWhistle);
    EXPECT_EQ(callLabel(), "X0");
}

TEST_F(Level3HudTest, NotebookButtonShowsTheUnlockedPages) {
    for (int unlocked = 0; unlocked < 3; ++unlocked) {
        SCOPED_TRACE(unlocked);
        // Pass 0 unlocks nothing, pass 1 the first flag, pass 2 both, so the page count must equal
        // the loop variable.
        level()->zhengzhiBossTipUnlocked = unlocked >= 1;
        level()->zhuanyeBossTipUnlocked = unlocked >= 2;
        tap(kNotebook);
        auto* note = findNode<PemNote>(hud());
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->getLocalZOrder(), 30);
        EXPECT_EQ(note->getLevel(), 3);
        EXPECT_EQ(note->getPageCount(), std::size_t(unlocked));
        EXPECT_TRUE(Director::getInstance()->isPaused());
        // Must be closed before the next pass: an open notebook takes every touch, so the next tap
        // would not reach the button.
        note->quitCallback(nullptr);
        EXPECT_FALSE(Director::getInstance()->isPaused());
    }
}

TEST_F(Level3HudTest, PauseLeavesTheHeroListeningAndResumeGivesTheMenuBack) {
    tap(kPause);
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_FALSE(hud()->getMenu()->isEnabled());
    // The first level differs here: its pause turns the hero's touches off.
    EXPECT_TRUE(hero()->isTouchEnabled());
    ASSERT_NE(findNode<PauseUI3>(hud()), nullptr);
    tap(kTop);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_TRUE(hud()->getMenu()->isEnabled());
    EXPECT_TRUE(hud()->getMenu()->isVisible());
    EXPECT_EQ(findNode<PauseUI3>(hud()), nullptr);
}

TEST_F(Level3HudTest, PauseRestartReplacesTheLogicLayerAndKeepsTheCallCount) {
    // Uses up the one starting call, so a restart that reset the count would show "X1" and not
    // "X0".
    tap(kWhistle);
    hero()->cutHP(2);
    hud()->setHeroBlood(3);
    oldHero = hero();
    RefPtr<ThirdPhaseController> old = level(); // held: a new one may take its address
    tap(kPause);
    tap(kMiddle);
    EXPECT_EQ(findNode<PauseUI3>(hud()), nullptr);
    expectFreshController(old);
    EXPECT_EQ(callLabel(), "X0");
}

TEST_F(Level3HudTest, DefeatRestartReplacesTheLogicLayerAndKeepsTheCallCount) {
    hud()->addCallRokCount();
    // Set so that the fresh controller's cleared flag proves something.
    level()->zhengzhiBossTipUnlocked = true;
    oldHero = hero();
    RefPtr<ThirdPhaseController> old = level(); // held: a new one may take its address
    level()->showDefeat();
    EXPECT_TRUE(level()->isPaused());
    EXPECT_TRUE(hud()->getMenu()->isEnabled()) << "the third level's defeat leaves the menu on";
    tap(kMiddle);
    expectFreshController(old);
    EXPECT_EQ(callLabel(), "X2");
}

TEST_F(Level3HudTest, VictoryNextStartsTheFirstLevel) {
    // The overlay is put up and the level paused by hand, which spares the test from playing to a
    // win.
    level()->addChild(WinUI3::create(), 30);
    level()->pause();
    tap(kMiddle);
    // The new scene is looked for only after one step, which lets the switch take place.
    step(1);
    EXPECT_NE(findNode<FirstPhase>(scene()), nullptr);
}

TEST_F(Level3HudTest, TheSecondLevelsVictoryLeadsHere) {
    // Leaves the fixture's third level first, so that finding ThirdPhase at the end can only come
    // from the button.
    runScene(SecondLevel::createScene());
    WinUI2* win = WinUI2::create();
    findNode<SecondLevel>(scene())->addChild(win, 30);
    win->nextCallback(nullptr);
    step(1);
    EXPECT_NE(findNode<ThirdPhase>(scene()), nullptr);
    EXPECT_EQ(callLabel(), "X1");
}

TEST_F(Level3HudTest, HomeFromEachOverlay) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        // The pass before ended on the home screen, so each overlay needs a level of its own.
        freshLevel();
        if (which == 0)
            tap(kPause);
        else if (which == 1)
            level()->showDefeat();
        else
            level()->addChild(WinUI3::create(), 30);
        tap(kBottom);
        step(1);
        // Matters most for the pause overlay, whose button stopped the director; the home screen
        // must not inherit that.
        EXPECT_FALSE(Director::getInstance()->isPaused());
        EXPECT_NE(findNode<HomeScene>(scene()), nullptr);
    }
}

} // namespace
