/*
 * Checks how the first level is assembled, what a restart resets and what it keeps, when the
 * timeline starts again, and how long the current-instance pointers last. The restart test fills
 * the field by hand with the timers held, while the timeline test lets frames run through step.
 * The last test replaces the level and then tears everything down.
 */
#include "Level1Fixture.h"

#include "engine/core/AutoreleasePool.h"
#include "play/BackGround.h"
#include "level1/DeadUI.h"

namespace {

using l1test::Level1Fixture;
using tamtest::findNode;

class ControllerTest : public Level1Fixture {};

TEST_F(ControllerTest, TheLevelIsAssembledWithItsTagsAndZOrders) {
    FirstPhase* root = FirstPhase::getShare();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), scene());
    EXPECT_EQ(root->getChildByTag(FirstPhase::kControllerTag), level());
    EXPECT_EQ(level()->getLocalZOrder(), 10);
    EXPECT_EQ(hud()->getParent(), root);
    EXPECT_EQ(hud()->getLocalZOrder(), 20);
    auto* background = findNode<BackGround>(root);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), -1);
    EXPECT_EQ(hero()->getLocalZOrder(), 2);
    EXPECT_EQ(level()->tick, 0);
    EXPECT_EQ(level()->phase, 1);
    EXPECT_EQ(level()->enemyToClear, 0);
    EXPECT_FALSE(level()->peBossTipUnlocked);
    EXPECT_NE(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("peboss.png"), nullptr);
}

TEST_F(ControllerTest, RestartClearsTheFieldButKeepsTheUnlockedTip) {
    // Must come before the schedule call, as it clears all of the level's callbacks, including the
    // one that is expected to survive the restart.
    holdTimers();
    level()->schedule(&FirstPhaseController::creatEnemyOfPhaseTwo, 3.0f);
    level()->tick = 50;
    level()->phase = 4;
    level()->enemyToClear = 7;
    level()->peBossTipUnlocked = true;
    hud()->addCallRokCount();
    // Holding the old hero keeps him readable after the restart and his address in use, so the new
    // hero is sure to have a different one.
    eng::RefPtr<Hero> old = hero();
    old->cutBlood();
    // The HUD now shows 4, so the 5 seen later comes from the restart.
    hud()->setHeroBlood(old->getHeroBlood());
    eng::RefPtr<Enemy> enemy = addEnemy({100, 500}, 15);
    eng::RefPtr<Prop> prop = addProp({100, 600}, Prop::kBulletUpgrade);
    eng::RefPtr<PEBoss> boss = addBoss();

    level()->restart();

    EXPECT_EQ(level()->tick, 0);
    EXPECT_EQ(level()->phase, 1);
    EXPECT_EQ(level()->enemyToClear, 7);
    EXPECT_TRUE(level()->peBossTipUnlocked);
    EXPECT_TRUE(level()->isScheduled(&FirstPhaseController::creatEnemyOfPhaseTwo));
    EXPECT_NE(hero(), old.get());
    EXPECT_EQ(hero()->getHeroBlood(), 5);
    EXPECT_EQ(hero()->shootModle, 2);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(prop->getParent(), nullptr);
    EXPECT_EQ(boss->getParent(), nullptr);
    EXPECT_FALSE(boss->isScheduled(&PEBoss::shootModleController));
    // The one child left is the new hero.
    EXPECT_EQ(level()->getChildrenCount(), 1u);
    EXPECT_EQ(level()->enemyArray->count(), 0u);
    EXPECT_EQ(level()->propArray->count(), 0u);
    EXPECT_EQ(iqShown(), 5);
    EXPECT_EQ(hud()->getCallRokCount(), 0);
}

TEST_F(ControllerTest, AfterARestartTheTimelineBeginsAgainOneSecondAfterResuming) {
    step(60); // tick 1: the opening dialogue pauses the level
    ASSERT_EQ(level()->tick, 1);
    // The death pauses the level and restart alone is not relied on to undo that, hence the resume
    // below.
    level()->hreoIsDead();
    EXPECT_FALSE(hud()->getMenu()->isEnabled());
    EXPECT_NE(findNode<DeadUI>(hud()), nullptr);
    EXPECT_TRUE(level()->isPaused());
    level()->restart();
    level()->resume();
    // After 59 steps the tick is still 0 and the 60th makes it 1, so none of the time before the
    // restart is carried over.
    step(59);
    EXPECT_EQ(level()->tick, 0);
    step(1);
    EXPECT_EQ(level()->tick, 1);
}

TEST_F(ControllerTest, CurrentInstancePointersNeverOutliveTheirLevel) {
    ASSERT_NE(FirstPhase::getShare(), nullptr);
    ASSERT_NE(FirstPhaseController::getshare(), nullptr);
    // This reference keeps the old level alive until the new one is in place, so its end comes
    // late and must not clear the newer pointer.
    eng::RefPtr<FirstPhaseController> old = level();
    freshLevel();
    FirstPhaseController* now = level();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old.get());
    old.reset(); // the old level goes after the new one has set its pointer
    EXPECT_EQ(FirstPhaseController::getshare(), now);
    eng::Director::getInstance()->reset();
    // References still waiting in the pool would keep the level alive, so it is drained before the
    // pointers are expected to be null.
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(FirstPhase::getShare(), nullptr);
    EXPECT_EQ(FirstPhaseController::getshare(), nullptr);
}

} // namespace
