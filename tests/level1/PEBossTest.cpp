/*
 * Covers the boss of the first level: its start, the cycle of fire patterns with the pickups it
 * drops, where its shots go, how it follows the hero and how it dies. SetUp holds the level's
 * timers and the hero's fire before adding the boss, whose own timers keep running. Tests of a
 * single pattern therefore stop those as well and call the pattern directly, while the cycle test
 * lets them run. The aim is a free function of two points and is tested without a level.
 */
#include "Level1Fixture.h"

namespace {

using l1test::Level1Fixture;

class PEBossTest : public Level1Fixture {
protected:
    void SetUp() override {
        Level1Fixture::SetUp();
        holdTimers(); // phase 1 and no timeline: pickups stay listed, nothing collides
        boss = addBoss();
    }
    eng::Node* bossSprite() const { return boss->getChildByTag(PEBoss::kSpriteTag); }
    PEBoss* boss = nullptr;
};

TEST_F(PEBossTest, StartsAtTheTopWithFourHundredHits) {
    EXPECT_EQ(bossSprite()->getPosition(), eng::Vec2(270, 810));
    EXPECT_FLOAT_EQ(bossSprite()->getScale(), 0.7f);
    EXPECT_EQ(boss->curHP, 400);
    EXPECT_EQ(boss->shootModle, 1);
    // The box follows the scale: 260 * 0.7 is 182 wide, centred on the sprite.
    const eng::Rect box = boss->getBOSSBundingBox();
    EXPECT_NEAR(box.size.width, 260 * 0.7f, 0.01f);
    EXPECT_NEAR(box.getMidX(), 270, 0.01f);
}

TEST_F(PEBossTest, PatternsCycleInTwentyFourSecondsAndAPickupFallsEveryEight) {
    struct Second {
        int at, shootModle, modleTime;
        std::size_t props;
    };
    // Patterns 1 and 2 last nine seconds and pattern 3 six, so pattern 1 returns at 24 and 48.
    // modleTime starts again from 0 at a change: at 8 s it is 8 in pattern 1, at 9 s it is 0 in
    // pattern 2. Pickups follow their own beat of eight seconds, so 33 s has seen four, at 8, 16,
    // 24 and 32.
    const Second seconds[] = {{1, 1, 1, 0},  {8, 1, 8, 1},  {9, 2, 0, 1},  {16, 2, 7, 2},
                              {18, 3, 0, 2}, {23, 3, 5, 2}, {24, 1, 0, 3}, {33, 2, 0, 4},
                              {42, 3, 0, 5}, {48, 1, 0, 6}};
    int elapsed = 0;
    for (const Second& s : seconds) {
        // Steps by the difference from the previous row, for example 7 s or 420 frames from row 1
        // to row 8.
        step((s.at - elapsed) * 60);
        elapsed = s.at;
        EXPECT_EQ(boss->shootModle, s.shootModle) << "after " << s.at << " s";
        EXPECT_EQ(boss->modleTime, s.modleTime) << "after " << s.at << " s";
        EXPECT_EQ(level()->propArray->count(), s.props) << "after " << s.at << " s";
        // Exactly one fire timer may run, the one of the current pattern; a leftover one would mix
        // two patterns.
        EXPECT_EQ(boss->isScheduled(&PEBoss::shootModleOne), s.shootModle == 1);
        EXPECT_EQ(boss->isScheduled(&PEBoss::shootModleTwo), s.shootModle == 2);
        EXPECT_EQ(boss->isScheduled(&PEBoss::shootModleThree), s.shootModle == 3);
    }
}

TEST_F(PEBossTest, FireOfEachPattern) {
    // With the boss's timers off, the list holds just the bullets fired by the calls below.
    boss->unscheduleAllCallbacks();
    srand48(3);
    boss->shootModleOne(0);
    ASSERT_EQ(boss->getBulletArray()->count(), 1u);
    eng::RefPtr<eng::Sprite> single = boss->getBulletArray()->objectAtIndex(0);
    EXPECT_EQ(single->getPosition(), eng::Vec2(270, 810));
    EXPECT_EQ(single->describePicture(), "pebossbullet0.png");

    boss->shootModleThree(0);
    ASSERT_EQ(boss->getBulletArray()->count(), 5u);
    const float startsX[] = {230, 250, 290, 310};
    std::vector<eng::Sprite*> fan;
    for (int i = 0; i < 4; ++i) {
        // Index 0 is the single shot, so the fan starts at index 1.
        fan.push_back(boss->getBulletArray()->objectAtIndex(1 + i));
        EXPECT_EQ(fan[i]->getPosition(), eng::Vec2(startsX[i], 810)) << i;
    }
    // Five seconds are enough for the single shot and the fan to finish their moves.
    step(300);
    EXPECT_GE(single->getPositionX(), 0);
    EXPECT_LT(single->getPositionX(), 540);
    // The fan spreads evenly over the width of 540, a landing point every 180.
    const float endsX[] = {0, 180, 360, 540};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(fan[i]->getPositionX(), endsX[i], 0.01f) << i;
        EXPECT_NEAR(fan[i]->getPositionY(), -10, 0.01f) << i;
    }
    // Bullets at y = -10 leave the field with the cleanup.
    boss->removeBulletFormBulletArray(0);
    // The cleanup is called three times before the count is read; if a pass steps over the entry
    // after each removal, five bullets go to 2, 1 and 0.
    boss->removeBulletFormBulletArray(0);
    boss->removeBulletFormBulletArray(0);
    EXPECT_EQ(boss->getBulletArray()->count(), 0u);
    EXPECT_EQ(single->getParent(), nullptr);
}

TEST(PEBossAim, TheAimedShotMeetsTheBottomOnTheLineThroughTheHero) {
    struct Case {
        eng::Vec2 boss, hero, target;
    };
    // The drop from 810 to -10 is 820. For the first hero the slope is 400 / 100 = 4, so the shot
    // goes 820 / 4 = 205 to the left, to 65. For the second it is 8 the other way, so 102.5 to the
    // right. With no sideways or no vertical distance there is no usable slope, and the target
    // stays under the boss.
    const Case cases[] = {
        {{270, 810}, {170, 410}, {65, -10}}, // slope 4
        {{270, 810}, {370, 10}, {372.5f, -10}},
        {{270, 810}, {270, 200}, {270, -10}}, // straight below: falls straight down
        {{270, 810}, {270, 900}, {270, -10}}, // straight above
        {{270, 810}, {100, 810}, {270, -10}}, // level with the boss: no meeting point
    };
    for (const Case& c : cases) {
        const eng::Vec2 got = peBossAimTarget(c.boss, c.hero);
        EXPECT_NEAR(got.x, c.target.x, 0.01f) << c.hero.x << "," << c.hero.y;
        EXPECT_EQ(got.y, -10);
    }
}

TEST_F(PEBossTest, AnAimedShotAtAHeroStraightBelowFallsInThreeSeconds) {
    boss->unscheduleAllCallbacks();
    // The boss stands at x = 270 too, so the shot has no sideways part.
    heroSprite()->setPosition(270, 100);
    boss->shootModleTwo(0);
    ASSERT_EQ(boss->getBulletArray()->count(), 1u);
    eng::Sprite* shot = boss->getBulletArray()->objectAtIndex(0);
    EXPECT_EQ(shot->describePicture(), "pebossbullet1.png");
    step(180);
    EXPECT_EQ(shot->getPosition(), eng::Vec2(270, -10));
}

TEST_F(PEBossTest, TracksTheHerosXEveryThreeSecondsAtAFixedHeight) {
    heroSprite()->setPosition(100, 300);
    // The move takes the hero's x, here 100, as its goal at the start and keeps it for 180 frames.
    boss->startMove();
    heroSprite()->setPosition(500, 300); // not seen until the next move begins
    step(180);
    EXPECT_NEAR(bossSprite()->getPositionX(), 100, 0.01f);
    EXPECT_EQ(bossSprite()->getPositionY(), 810);
    step(180);
    EXPECT_NEAR(bossSprite()->getPositionX(), 500, 0.01f);
    EXPECT_EQ(bossSprite()->getPositionY(), 810);
}

TEST_F(PEBossTest, TheSummonClearsTheBulletsButSparesTheBoss) {
    boss->shootModleThree(0);
    // Keeps the shots alive after the list is emptied, so that their removal from the field can be
    // checked.
    std::vector<eng::RefPtr<eng::Sprite>> shots;
    for (eng::Sprite* shot : *boss->getBulletArray())
        shots.emplace_back(shot);
    boss->removeAllBullet();
    EXPECT_EQ(boss->getBulletArray()->count(), 0u);
    for (const auto& shot : shots)
        EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_EQ(boss->curHP, 400);
}

TEST_F(PEBossTest, CutHPToZeroKills) {
    boss->curHP = 1;
    boss->cutHP();
    EXPECT_TRUE(boss->BossIsDead());
    // A boss at -1 is still dead, so hits after the killing one do not bring it back.
    boss->cutHP();
    EXPECT_EQ(boss->curHP, -1);
    EXPECT_TRUE(boss->BossIsDead());
}

} // namespace
