// The hero layer's finger, and the two fire timers.
#include "Level2Fixture.h"

#include "level2/CET6EnemyLayer.h"

namespace {

using l2test::Level2Fixture;

// Tests touch input through real touch events and the fire timers through counted frames. SetUp
// holds the timers, so the timer test has to start the two it needs itself.
class HeroAndFireTest : public Level2Fixture {
protected:
    void SetUp() override {
        Level2Fixture::SetUp();
        closeDialogue();
        holdTimers();
    }
    // A whole gesture of press, move and release, with a frame after each event so that the level
    // handles them one by one.
    void drag(eng::Vec2 from, eng::Vec2 to, int id = 0) {
        touchDown(id, from);
        step(1);
        touchMove(id, to);
        step(1);
        touchUp(id, to);
        step(1);
    }
};

TEST_F(HeroAndFireTest, TheHeroFollowsTheFingersMovementClampedToTheWindow) {
    EXPECT_EQ(hero()->getPosition(), eng::Vec2(270, 100));
    // The finger moves by (30, 20), so the hero goes from (270, 100) to (300, 120). The next drag
    // of +390 would put him at 690 and is cut to 540, and the one of -500 would take him below 0.
    drag({100, 500}, {130, 520});
    EXPECT_EQ(hero()->getPosition(), eng::Vec2(300, 120)) << "by the movement, not to the finger";
    drag({10, 500}, {400, 500});
    EXPECT_EQ(hero()->getPositionX(), 540) << "stopped at the right edge";
    drag({300, 600}, {300, 100});
    EXPECT_EQ(hero()->getPositionY(), 0) << "stopped at the bottom";
    // While movement is stopped a drag is dropped and not saved up: after getMoveable() the same
    // drag of (-100, 100) counts once, from (540, 0) to (440, 100).
    heroLayer()->stopMove();
    drag({300, 300}, {200, 400});
    EXPECT_EQ(hero()->getPosition(), eng::Vec2(540, 0));
    heroLayer()->getMoveable();
    drag({300, 300}, {200, 400});
    EXPECT_EQ(hero()->getPosition(), eng::Vec2(440, 100)) << "on from where he stands";
}

TEST_F(HeroAndFireTest, ARestartedHeroStartsFreshEvenFromDeath) {
    hero()->setHP(1);
    heroLayer()->getHurt(1);
    hero()->setVisible(false);
    heroLayer()->restart();
    EXPECT_EQ(hero()->getPosition(), eng::Vec2(270, 100));
    EXPECT_EQ(heroLayer()->getHeroHP(), 5);
    EXPECT_EQ(hero()->getFireKind(), 1);
    EXPECT_TRUE(hero()->isVisible());
    EXPECT_FALSE(heroLayer()->heroIsDead());
    EXPECT_EQ(heroLayer()->getChildByTag(HeroLayer::kHeroTag), hero());
}

TEST_F(HeroAndFireTest, TheTimersFireTheHeroEvery0_3sAndEveryEnemyTogetherEvery2s) {
    hero()->setFireKind(4);
    level()->heroStartFire();
    level()->enemyStartFire();
    addEnemy(1, {100, 800});  // straight down
    addEnemy(17, {300, 800}); // aimed
    auto* six = CET6EnemyLayer::create();
    level()->addChild(six, 4, SecondLevel::kCET6Tag);
    level()->enemyLayers->addObject(six); // a ring of 18
    // 0.3 s are 18 frames, so frame 17 is still empty. Fire kind 4 gives four bullets a volley.
    step(17);
    EXPECT_TRUE(level()->heroBullets->empty());
    step(1);
    EXPECT_EQ(level()->heroBullets->count(), 4u);
    step(18);
    EXPECT_EQ(level()->heroBullets->count(), 8u);
    EXPECT_TRUE(level()->enemyBullets->empty());
    // Completes 120 frames, or 2 s, since the enemy timer was started.
    step(120 - 36);
    EXPECT_EQ(level()->enemyBullets->count(), 1u + 1u + 18u);
    level()->enemyStopFire();
    level()->heroStopFire();
    // Bullets in flight may leave the field while the frames run, so the count can fall but must
    // not rise.
    const std::size_t heroShots = level()->heroBullets->count();
    step(240);
    EXPECT_LE(level()->heroBullets->count(), heroShots) << "no more volleys";
}

TEST_F(HeroAndFireTest, TheHudStartsWithTwoCallsAndRunsOut) {
    auto text = [&] { return hud()->getChildByTag(HudLayer::kCallCountTag)->describeText(); };
    EXPECT_EQ(text(), "X2");
    hud()->callRokCallback(nullptr);
    hud()->callRokCallback(nullptr);
    EXPECT_EQ(text(), "X0");
    addEnemy(3, {200, 600});
    // With no calls left the button does nothing, and the enemy placed just before lives on.
    hud()->callRokCallback(nullptr);
    EXPECT_EQ(text(), "X0");
    EXPECT_FALSE(enemies()->getEnemyArray()->objectAtIndex(0)->isDead()) << "no third call";
    level()->restart();
    EXPECT_EQ(text(), "X2");
}

} // namespace
