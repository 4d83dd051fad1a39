// The collision pass, props, the strike of Rok father, game over and restart.
#include "Level2Fixture.h"

#include "level2/OpCourseEnemyLayer.h"
#include "story/PemNote.h"
#include "level2/DeadUI2.h"
#include "level2/PauseUI2.h"
#include "level2/WinUI2.h"

namespace {

using l2test::Level2Fixture;
using tamtest::findNode;

class CombatTest : public Level2Fixture {
protected:
    // With the level's callbacks gone, no dialogue, wave or collision pass comes unasked. Actions
    // still run during `step`, so explosions, blinking and sinking props go on as usual.
    void SetUp() override {
        Level2Fixture::SetUp();
        closeDialogue();
        holdTimers();
        hero()->setPosition(270, 100);
    }
    eng::Label* callCount() const {
        return dynamic_cast<eng::Label*>(hud()->getChildByTag(HudLayer::kCallCountTag));
    }
};

TEST_F(CombatTest, TwoBulletsOnOneEnemyTheOneThatKillsEndsItsTest) {
    // The reference keeps the enemy alive after it leaves the layer, so its parent can still be
    // asked for at the end.
    eng::RefPtr<Isprite> enemy = addEnemy(3, {270, 600});
    enemy->setHP(1);
    Item* first = addHeroBullet({270, 600});
    Item* second = addHeroBullet({270, 600});
    // One hit point and two bullets on the same spot: the first bullet kills and is used up, and
    // the enemy must then drop out of the test before the second is spent on it.
    level()->collisionDetection();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), level()) << "it keeps flying";
    EXPECT_TRUE(level()->heroBullets->containsObject(second));
    EXPECT_FALSE(enemies()->getEnemyArray()->containsObject(enemy));
    EXPECT_EQ(enemy->getParent(), enemies()) << "exploding";
    step(37);
    EXPECT_EQ(enemy->getParent(), nullptr);
    // The position of the death is remembered after the enemy has gone; the page at the end of
    // stage 1 is expected at such a spot.
    EXPECT_EQ(enemies()->getDeadPos(), eng::Vec2(270, 600));
}

TEST_F(CombatTest, BulletsPassTheUnreachableAndTheBlinkingHeroUntilTheBlinkEnds) {
    Isprite* boss = addEnemy(13, {270, 700});
    // Called for its effect, in spite of the name: from here on shots pass through the boss, and
    // its 8 hit points stay as they are.
    boss->getUnReachable();
    Item* shot = addHeroBullet({270, 700});
    level()->collisionDetection();
    EXPECT_TRUE(level()->heroBullets->containsObject(shot));
    EXPECT_EQ(boss->getHP(), 8);

    ASSERT_TRUE(heroLayer()->getHurt(1));
    Item* incoming = addEnemyBullet(hero()->getPosition());
    level()->collisionDetection();
    EXPECT_TRUE(level()->enemyBullets->containsObject(incoming)) << "not used up";
    // The blink lasts about a second, so 61 frames outlast it. The bullet that was spared is still
    // in place, and the second pass uses it up: 5 - 1 for the first hit - 1 for the bullet = 3.
    step(61);
    level()->collisionDetection();
    EXPECT_FALSE(level()->enemyBullets->containsObject(incoming));
    EXPECT_EQ(heroLayer()->getHeroHP(), 3);
    EXPECT_EQ(iqShown(), 3);
}

TEST_F(CombatTest, DyingFromARamEndsThePassAtOnce) {
    hero()->setHP(1);
    addEnemy(3, hero()->getPosition());
    Item* bullet = addEnemyBullet(hero()->getPosition());
    level()->createProp(Item::kFireUp, hero()->getPosition());
    // Enemy, bullet and prop all lie on the hero, who has one hit point. The ram has to be tested
    // first and to end the pass, which is why the bullet and the prop are still listed afterwards.
    level()->collisionDetection();
    EXPECT_TRUE(heroLayer()->heroIsDead());
    EXPECT_FALSE(hero()->isVisible());
    EXPECT_TRUE(level()->isPaused());
    EXPECT_EQ(childrenOf(level(), typeid(DeadUI2)), 1);
    EXPECT_TRUE(level()->enemyBullets->containsObject(bullet)) << "not examined";
    EXPECT_EQ(level()->props->count(), 1u) << "not examined";
    EXPECT_FALSE(level()->isScheduled(&Level::heroAutoFire));
    EXPECT_FALSE(level()->isScheduled(&Level::timer));
    // 90 frames is longer than the blink of a hit, so a blink that ended by showing the hero would
    // be caught here.
    step(90);
    EXPECT_FALSE(hero()->isVisible()) << "the fatal hit's blink must not show him again";
}

TEST_F(CombatTest, PropsActOnPickUpWhateverTheHeroState) {
    ASSERT_TRUE(heroLayer()->getHurt(1)); // blinking
    hero()->setFireKind(3);
    for (int effect : {Item::kFireUp, Item::kFireUp, Item::kHitPoint, Item::kCallRok})
        level()->createProp(effect, hero()->getPosition());
    // The blink keeps bullets off but not props. Fire goes 3, 4 and stays at 4 for the second
    // upgrade; the hit point brings 4 back to 5; the calls go from 2 to 3.
    level()->collisionDetection();
    EXPECT_TRUE(level()->props->empty());
    EXPECT_EQ(hero()->getFireKind(), 4) << "capped";
    EXPECT_EQ(heroLayer()->getHeroHP(), 5);
    EXPECT_EQ(iqShown(), 5);
    EXPECT_EQ(hud()->getCallRokCount(), 3);
    EXPECT_EQ(callCount()->describeText(), "X3");
}

TEST_F(CombatTest, ClearUserlessTakesTwoAdjacentSunkenPropsInOneCall) {
    // The first two sunken props are neighbours in the list. A loop that removed one and then
    // moved on by index would skip the other, and two props would remain instead of one.
    for (float y : {-150.0f, -120.0f, 50.0f, -200.0f})
        level()->createProp(Item::kCallRok, {100, y});
    for (Item* prop : *level()->props)
        prop->stopAllActions();
    level()->clearUserless(0);
    ASSERT_EQ(level()->props->count(), 1u);
    EXPECT_EQ(level()->props->objectAtIndex(0)->getPositionY(), 50);
    EXPECT_EQ(childrenOf(level(), typeid(Item)), 1);
}

TEST_F(CombatTest, PropsSwayAndSink) {
    level()->createProp(Item::kFireUp, {200, 500});
    Item* prop = level()->props->objectAtIndex(0);
    // The sway is a cycle of four seconds: one second to 50 left of the start, two seconds to 50
    // right of it, one second back. Meanwhile the prop sinks 80 in those four seconds, from 500 to
    // 420.
    step(60);
    EXPECT_NEAR(prop->getPositionX(), 150, 0.5);
    step(120);
    EXPECT_NEAR(prop->getPositionX(), 250, 0.5);
    step(60);
    EXPECT_NEAR(prop->getPositionX(), 200, 0.5);
    EXPECT_NEAR(prop->getPositionY(), 420, 0.5);
}

TEST_F(CombatTest, StruckByRokFatherAnEnemyIsDeadWhileItExplodes) {
    // Placed on the hero, so that it would ram him in the passes below if it still counted as
    // alive.
    eng::RefPtr<Isprite> struck = addEnemy(1, hero()->getPosition());
    addEnemyBullet({100, 500});
    addEnemyBullet({300, 500});
    hud()->callRokCallback(nullptr);
    EXPECT_TRUE(level()->enemyBullets->empty());
    EXPECT_EQ(childrenOf(level(), typeid(Item)), 0);
    EXPECT_EQ(hud()->getCallRokCount(), 1);
    ASSERT_TRUE(enemies()->getEnemyArray()->containsObject(struck)) << "listed while it explodes";
    // During the explosion the enemy is still in the array, so being listed does not mean being
    // alive. Code that walks the array has to ask `isDead` as well.
    EXPECT_TRUE(struck->isDead());
    // No ram, no second kill, no prop, no volley.
    srand48(0); // a draw divisible by 5 would drop a prop
    addHeroBullet(struck->getPosition());
    for (int i = 0; i < 5; ++i)
        level()->collisionDetection();
    EXPECT_EQ(heroLayer()->getHeroHP(), 5);
    EXPECT_EQ(level()->heroBullets->count(), 1u) << "the bullet flies through";
    EXPECT_TRUE(level()->props->empty());
    level()->enemyAutoFire(0);
    EXPECT_TRUE(level()->enemyBullets->empty());
    // A second strike hits the enemy while it explodes. It must not begin the explosion anew, or
    // 37 frames would no longer be enough for it to leave.
    level()->heroSkill();
    step(37);
    EXPECT_EQ(struck->getParent(), nullptr);
    EXPECT_TRUE(enemies()->getEnemyArray()->empty());
}

TEST_F(CombatTest, RokFatherLeavesTheSpecialLayersAlone) {
    auto* op = OpCourseEnemyLayer::create();
    level()->addChild(op, 5, SecondLevel::kOpCourseTag);
    // A special layer has to be both a child under its tag and an entry in `enemyLayers`, since
    // the level looks for layers in both ways.
    level()->enemyLayers->addObject(op);
    hud()->callRokCallback(nullptr);
    hud()->callRokCallback(nullptr);
    // The third call comes when the two at hand are spent: the count must stay at 0, not fall
    // below it.
    hud()->callRokCallback(nullptr);
    EXPECT_EQ(hud()->getCallRokCount(), 0);
    EXPECT_EQ(callCount()->describeText(), "X0");
    EXPECT_FALSE(op->getBoss()->isDead());
}

TEST_F(CombatTest, ClearEnemyNeedsTheDefaultLayer) {
    addEnemyBullet({100, 500});
    level()->removeChildByTag(Level::kDefaultEnemyLayerTag);
    // Without the default layer `clearEnemy` does nothing at all, so even the enemy bullet stays
    // in its list.
    level()->clearEnemy();
    EXPECT_EQ(level()->enemyBullets->count(), 1u);
}

TEST_F(CombatTest, RestartClearsTheFieldAndEverythingThatLayOverTheLevel) {
    // Puts the stage's own layer on the level, so that the restart has one to take away.
    enterStage(2);
    holdTimers();
    level()->createProp(Item::kFireUp, {100, 500});
    addEnemyBullet({100, 700});
    Item* inFlight = addHeroBullet({100, 800});
    hud()->callRokCallback(nullptr);
    level()->createMiJi();
    level()->addChild(WinUI2::create(), 14);
    level()->gameOver();
    ASSERT_TRUE(eng::Director::getInstance()->isPaused());

    level()->restart();
    EXPECT_TRUE(level()->props->empty());
    // Restart empties the props and the enemy bullets but leaves a hero bullet flying, so one
    // `Item` remains.
    EXPECT_EQ(childrenOf(level(), typeid(Item)), 1) << "only the hero bullet in flight";
    EXPECT_EQ(inFlight->getParent(), level());
    EXPECT_EQ(level()->getChildByTag(SecondLevel::kNotebookTag), nullptr);
    EXPECT_EQ(childrenOf(level(), typeid(DeadUI2)), 0);
    EXPECT_EQ(childrenOf(level(), typeid(WinUI2)), 0);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_FALSE(level()->isPaused());
    EXPECT_EQ(level()->getChildByTag(SecondLevel::kOpCourseTag), nullptr);
    ASSERT_EQ(level()->enemyLayers->count(), 1u);
    EXPECT_EQ(level()->enemyLayers->objectAtIndex(0), enemies());
    EXPECT_EQ(level()->stage, 1);
    EXPECT_EQ(level()->tick, 0);
    EXPECT_EQ(level()->plotNumber, 21);
    EXPECT_TRUE(level()->plotPending);
    EXPECT_TRUE(hero()->isVisible());
    EXPECT_EQ(heroLayer()->getHeroHP(), 5);
    // One call was spent before the restart, so X2 shows that the number and its label are both
    // set back.
    EXPECT_EQ(callCount()->describeText(), "X2");
    EXPECT_TRUE(heroLayer()->isTouchEnabled());
    // Six frames make one tick of a tenth of a second. The timers had been stopped, so a dialogue
    // here also proves that restart schedules them again.
    step(6);
    ASSERT_NE(dialogue(), nullptr) << "the opening dialogue again";
}

TEST_F(CombatTest, RestartFromTheDefeatOverlayAndFromThePauseOverlay) {
    hero()->setHP(1);
    addEnemy(3, hero()->getPosition());
    level()->collisionDetection();
    auto* dead = findNode<DeadUI2>(level());
    ASSERT_NE(dead, nullptr);
    // NOTE: unlike the first level's, the HUD's menu stays on under the defeat.
    EXPECT_TRUE(hud()->getMenu()->isEnabled());
    dead->restartCallback(nullptr);
    step(1);
    EXPECT_EQ(findNode<DeadUI2>(level()), nullptr);
    EXPECT_FALSE(level()->isPaused());
    EXPECT_TRUE(hud()->getMenu()->isEnabled());
    EXPECT_TRUE(enemies()->getEnemyArray()->empty());

    // Does nothing if no dialogue is open yet; after one frame the first tick of the new run may
    // still be to come.
    closeDialogue();
    hud()->pauseCallback(nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    EXPECT_TRUE(heroLayer()->isTouchEnabled()) << "pausing leaves the hero's touch on";
    auto* pause = findNode<PauseUI2>(hud());
    ASSERT_NE(pause, nullptr);
    // Called directly while the pause overlay is open. Whatever it takes from the count, the
    // restart has to bring it back to 2.
    hud()->callRokCallback(nullptr);
    pause->restartCallback(nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(callCount()->describeText(), "X2");
    EXPECT_TRUE(hud()->getMenu()->isEnabled());
    EXPECT_EQ(level()->tick, 0);
}

TEST_F(CombatTest, TheNotebookButtonOpensTheTipsUnlockedSoFar) {
    level()->sijiBossTipUnlocked = true;
    hud()->pemNoteCallback(nullptr);
    auto* note = dynamic_cast<PemNote*>(level()->getChildByTag(SecondLevel::kNotebookTag));
    ASSERT_NE(note, nullptr);
    // The notebook has one page for each unlocked tip, and a single flag is set here.
    EXPECT_EQ(note->getPageCount(), 1u);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
}

} // namespace
