/*
 * Covers the hero: its starting state, the fire patterns, losing blood with the blink that
 * follows, death, steering by touch and the upkeep of its bullet list. SetUp holds the level's
 * timers and the hero's fire, so a test calls the shooting itself and knows which bullets exist. A
 * bullet lives in two places, as a child of the hero and as an entry in the bullet list, and it
 * leaves them at different moments, which several tests rely on.
 */
#include "Level1Fixture.h"

#include <vector>

namespace {

using l1test::Level1Fixture;

class HeroTest : public Level1Fixture {
protected:
    void SetUp() override {
        Level1Fixture::SetUp();
        holdTimers();
    }
    // Copies the positions in list order, so that a later copy can be compared with an earlier one
    // entry by entry.
    std::vector<eng::Vec2> bulletPositions() const {
        std::vector<eng::Vec2> out;
        for (Bullet* bullet : *hero()->getBulletArray())
            out.push_back(bullet->getPosition());
        return out;
    }
};

TEST_F(HeroTest, StartsAtTheBottomFifthWithFullBloodAndPatternTwo) {
    EXPECT_EQ(hero()->getHeroPosition(), eng::Vec2(270, 192));
    EXPECT_EQ(heroSprite()->describePicture(), "hero1.png");
    EXPECT_EQ(hero()->getHeroBlood(), 5);
    EXPECT_EQ(hero()->shootModle, 2);
    EXPECT_FALSE(hero()->invincible);
    EXPECT_FALSE(hero()->checkIsDead());
    // The box is centred on the sprite's x of 270 but lies below its y of 192, from 142 to 167.
    EXPECT_EQ(hero()->getHreoBunddingBox(), eng::Rect(245, 142, 50, 25));
}

TEST_F(HeroTest, FirePatternsPlaceAndMoveTheirBullets) {
    struct Case {
        int shootModle;
        std::vector<eng::Vec2> starts; // relative to the hero
        std::vector<float> drifts;     // sideways over the 3 s move
    };
    const Case cases[] = {
        {0, {}, {}},
        {1, {{0, 20}}, {0}},
        {2, {{-10, 20}, {10, 20}}, {0, 0}},
        {3, {{0, 20}, {-20, 20}, {20, 20}}, {0, -40, 40}},
        {4, {}, {}},
    };
    const eng::Vec2 at(100, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shootModle " << c.shootModle);
        // Counting starts from an empty list in each case.
        hero()->getBulletArray()->removeAllObjects();
        placeHero(at);
        hero()->shootModle = c.shootModle;
        hero()->shootWithShootModle(0);
        const std::vector<eng::Vec2> starts = bulletPositions();
        ASSERT_EQ(starts.size(), c.starts.size());
        for (std::size_t i = 0; i < starts.size(); ++i)
            EXPECT_EQ(starts[i], at + c.starts[i]) << i;

        step(90); // half of the 3 s move
        const std::vector<eng::Vec2> halfway = bulletPositions();
        for (std::size_t i = 0; i < halfway.size(); ++i) {
            // For pattern 3 the third bullet drifts 40 in 3 s, so 20 at the halfway point; the
            // climb is 1000 in the same time, so 500.
            EXPECT_NEAR(halfway[i].x - starts[i].x, c.drifts[i] / 2, 0.5f) << i;
            EXPECT_NEAR(halfway[i].y - starts[i].y, 500, 0.5f) << i;
        }
        // The bullets drop out of the list above the top before their move ends, so references are
        // needed to look at them afterwards.
        std::vector<eng::RefPtr<Bullet>> flying;
        for (Bullet* bullet : *hero()->getBulletArray())
            flying.emplace_back(bullet);
        step(90);
        for (const auto& bullet : flying)
            EXPECT_EQ(bullet->getParent(), nullptr) << "a bullet removes itself after 3 s";
    }
}

TEST_F(HeroTest, FiresEveryPointThreeSeconds) {
    // SetUp has stopped the fire of the first hero, so a new level is started and just the level's
    // own timers are stopped.
    freshLevel();
    level()->unscheduleAllCallbacks();
    // 0.3 s is 18 frames: nothing after 17, then the two bullets of pattern 2 on the next one.
    step(17);
    EXPECT_EQ(hero()->getBulletArray()->count(), 0u);
    step(1);
    EXPECT_EQ(hero()->getBulletArray()->count(), 2u);
    step(18);
    EXPECT_EQ(hero()->getBulletArray()->count(), 4u);
}

TEST_F(HeroTest, PatternAndBloodEdges) {
    struct Case {
        const char* what;
        int shootModle;
        void (Hero::*op)();
        int expectModle;
    };
    const Case cases[] = {
        {"up from 1", 1, &Hero::addShootModle, 2},
        {"up at 3 stays", 3, &Hero::addShootModle, 3},
        {"down from 3", 3, &Hero::cutShootModle, 2},
        {"down at 1 stays", 1, &Hero::cutShootModle, 1},
    };
    for (const Case& c : cases) {
        hero()->shootModle = c.shootModle;
        (hero()->*c.op)();
        EXPECT_EQ(hero()->shootModle, c.expectModle) << c.what;
    }

    hero()->shootModle = 2;
    hero()->cutBlood();
    EXPECT_EQ(hero()->getHeroBlood(), 4);
    EXPECT_EQ(hero()->shootModle, 1);
    EXPECT_TRUE(hero()->invincible);

    // A second hit within the blink costs neither blood nor a pattern step.
    hero()->cutBlood(); // during the blink: free
    EXPECT_EQ(hero()->getHeroBlood(), 4);
    EXPECT_EQ(hero()->shootModle, 1);

    // The blink lasts 60 frames, and it has to end with the sprite showing.
    step(59);
    EXPECT_TRUE(hero()->invincible);
    step(1);
    EXPECT_FALSE(hero()->invincible);
    EXPECT_TRUE(heroSprite()->isVisible());
}

TEST_F(HeroTest, TheFifthHitKillsWithoutBlinkAndTheHeroGoesAfterTheExplosion) {
    for (int i = 0; i < 4; ++i) {
        hero()->cutBlood();
        // Without this the next hit would fall within the blink and not count. Four hits lead from
        // 5 to 1.
        hero()->removeInvincible();
    }
    ASSERT_EQ(hero()->getHeroBlood(), 1);
    // Keeps the hero readable once the level has let go of it.
    eng::RefPtr<Hero> dying = hero();
    dying->cutBlood();
    EXPECT_EQ(dying->getHeroBlood(), 0);
    EXPECT_TRUE(dying->checkIsDead());
    EXPECT_FALSE(dying->invincible);
    // The last explosion picture still shows at frame 35; the hero is removed at frame 36, after
    // 0.6 s.
    step(35);
    EXPECT_EQ(dying->getParent(), level());
    EXPECT_EQ(dying->getChildByTag(Hero::kSpriteTag)->describePicture(), "boom3.png");
    step(1);
    EXPECT_EQ(dying->getParent(), nullptr);
}

TEST_F(HeroTest, FollowsTheFingersMovementAndStaysInsideTheWindow) {
    struct Case {
        eng::Vec2 start, from, to, expect;
    };
    // The result is start plus (to - from), held within 0 to 540 and 0 to 960. The first case
    // gives 270 + 30 and 192 - 20; the second would reach 570 and stops at 540.
    const Case cases[] = {
        {{270, 192}, {100, 100}, {130, 80}, {300, 172}}, // moves by the delta, not to the finger
        {{520, 500}, {10, 10}, {60, 10}, {540, 500}},    // right edge
        {{20, 500}, {300, 300}, {250, 300}, {0, 500}},   // left edge
        {{270, 950}, {5, 5}, {5, 40}, {270, 960}},       // top edge
        {{270, 10}, {5, 500}, {5, 400}, {270, 0}},       // bottom edge
    };
    for (const Case& c : cases) {
        placeHero(c.start);
        touchDown(0, c.from);
        step(1);
        touchMove(0, c.to);
        step(1);
        touchUp(0, c.to);
        step(1);
        EXPECT_EQ(hero()->getHeroPosition(), c.expect) << c.start.x << "," << c.start.y;
    }
}

TEST_F(HeroTest, BulletsLeaveTheListAboveTheTopBeforeTheyRemoveThemselves) {
    placeHero({270, 0});
    hero()->shootModle = 1;
    hero()->shootWithShootModle(0);
    Bullet* bullet = hero()->getBulletArray()->objectAtIndex(0);
    eng::RefPtr<Bullet> keep = bullet;
    // Starting at y = 20 it passes 990 after about 2.91 s of its 3 s climb.
    step(174);
    // After 174 frames the bullet is at about 987, after 176 at about 998, so the limit of 990
    // lies between the two checks.
    EXPECT_TRUE(hero()->getBulletArray()->containsObject(bullet));
    step(2);
    EXPECT_FALSE(hero()->getBulletArray()->containsObject(bullet));
    EXPECT_EQ(bullet->getParent(), hero());
    // This completes the 180 frames of the climb, when the bullet also leaves the hero.
    step(4);
    EXPECT_EQ(bullet->getParent(), nullptr);
}

TEST_F(HeroTest, ListCleanupLooksAtTheEntryAfterARemovalOnlyNextFrame) {
    addBullet({10, 1000});
    addBullet({20, 1000});
    addBullet({30, 500});
    hero()->removeBulletFormBulletArray(0);
    // Two neighbours are above the top, yet one pass takes out one of them: the count goes 3, 2,
    // 1, and the bullet at 500 stays.
    EXPECT_EQ(hero()->getBulletArray()->count(), 2u);
    hero()->removeBulletFormBulletArray(0);
    EXPECT_EQ(hero()->getBulletArray()->count(), 1u);
}

} // namespace
