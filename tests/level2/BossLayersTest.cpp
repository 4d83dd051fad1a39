// The elective-course boss and its minions, the ghost's cycle, the CET-4 order and the CET-6
// boss's dying.
#include "Level2Fixture.h"

#include "level2/CET4EnemyLayer.h"
#include "level2/CET6EnemyLayer.h"
#include "level2/GhostEnemyLayer.h"
#include "level2/OpCourseEnemyLayer.h"

#include <string>
#include <vector>

namespace {

using l2test::Level2Fixture;

// Runs on a live second level whose timers are all held, so ticks, volleys and collision passes
// happen just when a test calls them, while actions such as movement and explosions still advance
// with step(). The opening dialogue comes with the level's first tick, so holding the timers in
// SetUp also keeps it from opening.
class BossLayersTest : public Level2Fixture {
protected:
    void SetUp() override {
        Level2Fixture::SetUp();
        closeDialogue();
        holdTimers();
    }
    // Both registrations are needed: as a child the layer takes part in the running scene, and
    // through enemyLayers the level's own code reaches it.
    template <class T> T* add(T* layer) {
        level()->addChild(layer, 5);
        level()->enemyLayers->addObject(layer);
        return layer;
    }
    // A minion of `kind` shot down: its explosion ends in the layer's destroyEnemy.
    static void shootDown(OpCourseEnemyLayer* layer, int kind) {
        // Zero hit points mark the minion as shot. destroyEnemy also serves minions that reach the
        // end of their course, and those arrive with hit points left and leave the boss alone.
        Isprite* minion = layer->createEnemy(kind, {100, 100}, {0, 0});
        minion->setHP(0);
        layer->getEnemyArray()->removeObject(minion);
        layer->destroyEnemy(minion);
    }
};

TEST_F(BossLayersTest, TheElectiveBossHealsAndHurtsByTheMinionsShotDown) {
    auto* layer = add(OpCourseEnemyLayer::create());
    Isprite* boss = layer->getBoss();
    // With this flag at 1 getDamaged refuses the hit, so the boss's hit points change through the
    // minions alone.
    EXPECT_EQ(boss->getSpetial(), 1);
    EXPECT_FALSE(boss->getDamaged(1)) << "bullets pass through it";
    shootDown(layer, OpCourseEnemyLayer::kHealer);
    EXPECT_EQ(boss->getHP(), 8) << "no healing above the top";
    // A minion at the end of its course changes nothing.
    Isprite* passer = layer->createEnemy(OpCourseEnemyLayer::kHurter, {100, 100}, {0, 0});
    layer->destroyEnemy(passer);
    EXPECT_EQ(boss->getHP(), 8);
    // Eight hurters take the boss from 8 to 0, one point each, and 0 is still not defeat.
    for (int i = 1; i <= 8; ++i) {
        shootDown(layer, OpCourseEnemyLayer::kHurter);
        EXPECT_EQ(boss->getHP(), 8 - i);
        EXPECT_FALSE(layer->getIsOver()) << "kill " << i;
    }
    // From 0 the neutral minion changes nothing, the healer lifts the boss to 1, and the next
    // hurter brings it back to 0. The hurter after that finds it at 0 and ends it: ten hurters
    // less one effective healer make nine net kills, since the very first healer was lost at the
    // top.
    shootDown(layer, OpCourseEnemyLayer::kNeutral);
    shootDown(layer, OpCourseEnemyLayer::kHealer);
    EXPECT_EQ(boss->getHP(), 1);
    shootDown(layer, OpCourseEnemyLayer::kHurter);
    EXPECT_FALSE(layer->getIsOver()) << "0 hit points is not enough";
    // Copied before the final kill, because getBoss() returns null afterwards and the position
    // could no longer be read from it.
    const eng::Vec2 at = boss->getPosition();
    shootDown(layer, OpCourseEnemyLayer::kHurter);
    EXPECT_TRUE(layer->getIsOver()) << "the ninth net kill";
    EXPECT_EQ(layer->getBoss(), nullptr);
    EXPECT_EQ(layer->getBOSSDeadPos(), at);
    EXPECT_TRUE(layer->getEnemyArray()->empty());
    // shoot() has to cope with the missing boss, which is where it would otherwise start its
    // minions.
    layer->shoot();
    EXPECT_TRUE(layer->getEnemyArray()->empty()) << "no minions once defeated";
}

TEST_F(BossLayersTest, MinionsFanOutDownwardsFromTheBoss) {
    auto* layer = add(OpCourseEnemyLayer::create());
    // The boss's own movement is stopped so that the expected minion positions can be worked out
    // from a fixed start of (270, 800).
    layer->getBoss()->stopAllActions();
    layer->getBoss()->setPosition(270, 800);
    layer->shoot();
    // The boss is entry 0 of the array and the three minions follow, hence the i + 1 below.
    ASSERT_EQ(layer->getEnemyArray()->count(), 4u);
    step(60);
    // Sideways drift after 60 frames, which is one second. In the same time each minion sinks 50,
    // from 800 to 750, so the three end at x 255, 270 and 285.
    const float dx[] = {-15, 0, 15};
    for (int i = 0; i < 3; ++i) {
        Isprite* minion = layer->getEnemyArray()->objectAtIndex(i + 1);
        EXPECT_GE(minion->getKind(), 14);
        EXPECT_LE(minion->getKind(), 16);
        EXPECT_EQ(minion->getFireKind(), 0);
        EXPECT_NEAR(minion->getPositionX(), 270 + dx[i], 0.5);
        EXPECT_NEAR(minion->getPositionY(), 750, 0.5);
    }
    // With the second already run this makes 1201 frames, one past 20 seconds, so that the course
    // has surely ended. The one entry left is the boss.
    step(19 * 60 + 1);
    EXPECT_EQ(layer->getEnemyArray()->count(), 1u) << "gone at the end of their course";
}

TEST_F(BossLayersTest, TheGhostCyclesThroughItsEightStates) {
    hero()->setPosition(100, 200);
    auto* layer = add(GhostEnemyLayer::create(hero()));
    Isprite* ghost = layer->getGhost();
    // The ghost starts 150 to the side of the hero and 50 above him: a hero at (100, 200) gives
    // (250, 250). Further down, a hero at (400, 300) gives (250, 350), on his other side.
    EXPECT_EQ(ghost->getPosition(), eng::Vec2(250, 250)) << "right of a hero on the left";
    std::vector<int> states{layer->getGhostState()};
    std::vector<int> spetial;
    // The level's timers are held, so autoMove is called by hand once per 6 frames, the length of
    // a level tick. The 130 rounds cover 13 seconds.
    for (int tick = 0; tick < 130; ++tick) {
        layer->autoMove();
        step(6);
        // Only changes are noted, so the comparison tests the order of the states and not how long
        // each one lasts.
        if (states.back() != layer->getGhostState())
            states.push_back(layer->getGhostState());
        if (layer->getGhostState() == 3)
            spetial.push_back(ghost->getSpetial());
    }
    const std::vector<int> cycle{8, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8};
    // The 17 expected entries are the starting state 8 and two full rounds. The run may go
    // further, so the prefix alone is compared, and this fatal check keeps begin() + 17 inside the
    // vector.
    ASSERT_GE(states.size(), cycle.size());
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + cycle.size()), cycle);
    EXPECT_EQ(spetial.front(), 1) << "it cannot be hurt while it fades";
    // After the vanishing it stood below the hero, then sank, then charged at him.
    hero()->setPosition(400, 300);
    auto* right = add(GhostEnemyLayer::create(hero()));
    EXPECT_EQ(right->getGhost()->getPosition(), eng::Vec2(250, 350));
    // follow() takes over the hero's x and puts the ghost below him by his height plus 20. The
    // height is cut to a whole number first, and the expected value does the same.
    right->follow();
    const int h = static_cast<int>(hero()->getContentSize().height);
    EXPECT_EQ(right->getGhost()->getPosition(), eng::Vec2(400, 300 - (h + 20)));
}

TEST_F(BossLayersTest, TheCET4GuardsInOrderAndTheOrderBroken) {
    struct Case {
        std::vector<int> order; // kinds shot down, in turn
        bool broken;
    };
    // The right order is rising by kind from 5. Starting with 6 breaks it at once, and 5, 6, 8
    // breaks it on the third kill because 7 was passed over.
    const Case cases[] = {{{5, 6, 7, 8, 9, 10}, false}, {{6}, true}, {{5, 6, 8}, true}};
    for (const Case& c : cases) {
        auto* layer = add(CET4EnemyLayer::create());
        ASSERT_EQ(layer->getGuards()->count(), 6u);
        std::vector<int> patterns;
        for (Isprite* guard : *layer->getGuards())
            patterns.push_back(guard->getFireKind());
        EXPECT_EQ(patterns, (std::vector<int>{0, 1, 0, 1, 0, 1}));
        // The boss is not an entry of the enemy array, so code walking that array does not meet
        // it. The casts merely turn its pointer into the array's element type.
        EXPECT_FALSE(layer->getEnemyArray()->containsObject(
            static_cast<Isprite*>(static_cast<eng::Node*>(layer->getBoss()))));
        for (int kind : c.order) {
            Isprite* guard = nullptr;
            for (Isprite* g : *layer->getGuards())
                if (g->getKind() == kind)
                    guard = g;
            ASSERT_NE(guard, nullptr);
            // Taken out of the array before the explosion starts, as happens to an enemy killed by
            // a bullet.
            layer->getEnemyArray()->removeObject(guard);
            layer->killEnemy(guard);
            step(37); // the explosion's end judges the order
        }
        EXPECT_EQ(layer->getOrderBroken(), c.broken);
        // Once the order is broken the guards still listed change to fire kind 6. With the order
        // kept none may have it, whatever its starting pattern of 0 or 1.
        for (Isprite* guard : *layer->getGuards())
            EXPECT_EQ(guard->getFireKind() == 6, c.broken) << guard->getKind();
        layer->removeBoss();
        EXPECT_EQ(layer->getBoss(), nullptr);
    }
}

TEST_F(BossLayersTest, TheCET4GuardsStandInAZigzag) {
    auto* layer = add(CET4EnemyLayer::create());
    int n = 0;
    for (Isprite* guard : *layer->getGuards()) {
        // The x grows by 80 and the rows alternate, beginning with the lower one: guard 0 at (50,
        // 810), guard 1 at (130, 910), guard 5 at (450, 910). The boss's height of 860 lies
        // halfway between the rows.
        EXPECT_EQ(guard->getPosition(), eng::Vec2(n * 80.0f + 50, n % 2 ? 910 : 810));
        ++n;
    }
    EXPECT_EQ(layer->getBoss()->getPosition(), eng::Vec2(270, 860));
}

TEST_F(BossLayersTest, TheCET6BossIsDyingOnlyOnce) {
    auto* layer = add(CET6EnemyLayer::create());
    Isprite* boss = layer->getBoss();
    EXPECT_EQ(boss->getFireKind(), 6);
    // The limit is strict: 50 hit points are still alive, 49 are dying. bossIsDying() answers true
    // for that one call and also changes the boss, making it unreachable and setting its fire kind
    // to 0, so a caller can start the ending exactly once.
    boss->setHP(50);
    EXPECT_FALSE(layer->bossIsDying());
    boss->setHP(49);
    EXPECT_TRUE(layer->bossIsDying());
    EXPECT_TRUE(layer->getIsOver());
    EXPECT_EQ(boss->getSpetial(), 1);
    EXPECT_EQ(boss->getFireKind(), 0);
    EXPECT_FALSE(layer->bossIsDying());
    boss->setHP(10);
    EXPECT_FALSE(layer->bossIsDying());
}

TEST_F(BossLayersTest, TheFailedExamEndsTheStageAfterTwentyOneTicksAndTheHeroCannotBeHurt) {
    enterStage(6);
    holdTimers();
    auto* layer = dynamic_cast<CET6EnemyLayer*>(level()->getChildByTag(SecondLevel::kCET6Tag));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(heroLayer()->getHurt(1)); // an older blink still running
    layer->getBoss()->setHP(49);
    // The tick is moved by hand. This first call finds the boss dying, restarts the stage's clock
    // at the current tick and reports the stage as not yet over.
    level()->tick += 1;
    EXPECT_FALSE(level()->sixthStageIsOver());
    EXPECT_EQ(level()->stageStartTick, level()->tick);
    EXPECT_FALSE(heroLayer()->isTouchEnabled());
    EXPECT_EQ(hero()->getNumberOfRunningActions(), 2u); // the blink and the explosion
    // Longer than the older blink lasts, so whatever that blink does at its end has happened
    // before the flag is read.
    step(90);
    EXPECT_EQ(hero()->getSpetial(), 1) << "the older blink must not make him reachable";
    // An enemy bullet on him in the meantime takes nothing and ends nothing.
    addEnemyBullet(hero()->getPosition());
    level()->collisionDetection();
    // The missing point is the one taken by getHurt above: 5 - 1 = 4.
    EXPECT_EQ(heroLayer()->getHeroHP(), 4);
    EXPECT_EQ(level()->enemyBullets->count(), 1u);
    // Counted from the restarted clock, ticks 1 to 20 still wait and tick 21 ends the stage, about
    // two seconds at 0.1 s a tick.
    for (int t = 1; t <= 20; ++t) {
        level()->tick += 1;
        EXPECT_FALSE(level()->sixthStageIsOver()) << t;
    }
    level()->tick += 1;
    EXPECT_TRUE(level()->sixthStageIsOver());
}

} // namespace
