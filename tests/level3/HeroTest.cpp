/*
 * Drives the hero through shots, hits and drags and checks where the bullets go and when he counts
 * as dead. The automatic fire is held, so a bullet in his list comes from a shot the test asked
 * for. Time moves only through step(), where 60 steps are one second, and the expected positions
 * follow from that. The last test sets an enemy's hit points against the hero's.
 */
#include "Level3Fixture.h"

namespace {

using l3test::Level3Fixture;

class Hero3Test : public Level3Fixture {
protected:
    void SetUp() override {
        Level3Fixture::SetUp();
        holdTimers();
    }
};

TEST_F(Hero3Test, StartsWithTwoRightBulletsSideBySideAndFullIQ) {
    EXPECT_EQ(hero()->getHeroPosition(), eng::Vec2(270, 192));
    EXPECT_EQ(heroSprite()->describePicture(), "hero.png");
    EXPECT_EQ(hero()->getCurHP(), 5);
    EXPECT_EQ(hero()->getShootModle(), 2);
    EXPECT_EQ(hero()->bulletType, 1);
    EXPECT_EQ(hero()->bulletName, "herorightbullet.png");
    EXPECT_EQ(iqShown(), 5);
}

TEST_F(Hero3Test, FirePatternsPlaceTypeAndMoveTheirBullets) {
    struct Shot {
        eng::Vec2 start; // relative to the hero
        eng::Vec2 move;
        float seconds;
    };
    struct Case {
        int shootModle;
        std::vector<Shot> shots;
    };
    // Each shot lists its start, its whole path and the time the path takes. In pattern 3 the
    // slanted shots cover (200, 1000) in 3 seconds, so after one second they are about 67 to the
    // side and 333 up, while the straight ones are 500 up. Patterns 0 and 4 fire nothing.
    const Case cases[] = {
        {0, {}},
        {1, {{{0, 20}, {0, 1000}, 2}}},
        {2, {{{-10, 20}, {0, 1000}, 2}, {{10, 20}, {0, 1000}, 2}}},
        {3,
         {{{-12, 20}, {0, 1000}, 2},
          {{12, 20}, {0, 1000}, 2},
          {{-10, 20}, {-200, 1000}, 3},
          {{10, 20}, {200, 1000}, 3}}},
        {4, {}},
    };
    const eng::Vec2 at(200, 100);
    for (int type : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "shootModle " << c.shootModle << " type " << type);
            freshLevel();
            holdTimers();
            placeHero(at);
            hero()->setBulletType(type);
            hero()->setShootModle(c.shootModle);
            hero()->shootWithShootModle(0);
            // Holds the bullets itself, because the hero's list lets them go while they are still
            // flying and they are checked after their removal.
            std::vector<eng::RefPtr<Bullet3>> bullets;
            for (Bullet3* bullet : *hero()->getBulletArray())
                bullets.emplace_back(bullet);
            ASSERT_EQ(bullets.size(), c.shots.size());
            for (std::size_t i = 0; i < bullets.size(); ++i) {
                EXPECT_EQ(bullets[i]->getPosition(), at + c.shots[i].start) << i;
                EXPECT_EQ(bullets[i]->getBulletType(), type);
                EXPECT_EQ(bullets[i]->getBulletDamage(), 1);
                EXPECT_EQ(bullets[i]->describePicture(),
                          type ? "herorightbullet.png" : "herowrongbullet.png");
            }
            step(60); // one second
            for (std::size_t i = 0; i < bullets.size(); ++i) {
                const eng::Vec2 moved = bullets[i]->getPosition() - (at + c.shots[i].start);
                EXPECT_NEAR(moved.x, c.shots[i].move.x / c.shots[i].seconds, 0.5f) << i;
                EXPECT_NEAR(moved.y, c.shots[i].move.y / c.shots[i].seconds, 0.5f) << i;
            }
            // Three seconds in all, the length of the slowest shots, so every move has ended.
            step(120);
            for (const auto& bullet : bullets)
                EXPECT_EQ(bullet->getParent(), nullptr) << "removed at the end of its move";
        }
    }
}

TEST_F(Hero3Test, BulletsInFlightKeepTheirTypeAndTheyLeaveTheListAboveTheTop) {
    hero()->shootWithShootModle(0);
    eng::RefPtr<Bullet3> first = hero()->getBulletArray()->objectAtIndex(0);
    hero()->setBulletType(0);
    EXPECT_EQ(first->getBulletType(), 1);
    EXPECT_EQ(first->describePicture(), "herorightbullet.png");
    hero()->schedule(&Hero3::shootWithShootModle, 0.2f);
    // Twelve steps are the 0.2 seconds of the timer. The first volley holds indices 0 and 1, so
    // index 2 is the first bullet fired after the type changed.
    step(12);
    EXPECT_EQ(hero()->getBulletArray()->objectAtIndex(2)->getBulletType(), 0);
    // 192 + 20 climbs past 990 after about 1.56 s, then the list lets it go.
    hero()->unschedule(&Hero3::shootWithShootModle);
    // The first bullet has now flown 90 steps, or 1.5 seconds, at 500 a second: 212 + 750 = 962,
    // still below 990. Six steps later it is at 1012 and off the list, though its two-second move
    // is not over.
    step(78);
    EXPECT_TRUE(hero()->getBulletArray()->containsObject(first));
    step(6);
    EXPECT_FALSE(hero()->getBulletArray()->containsObject(first));
    EXPECT_NE(first->getParent(), nullptr) << "it flies on to the end of its move";
}

TEST_F(Hero3Test, HitsBlinkAndTheFatalHitExplodesBeforeDeath) {
    hero()->cutHP(1);
    EXPECT_EQ(hero()->getCurHP(), 4);
    EXPECT_TRUE(hero()->invincible);
    hero()->cutHP(1);
    EXPECT_EQ(hero()->getCurHP(), 4) << "hits during the blink cost nothing";
    step(61);
    EXPECT_FALSE(hero()->invincible);

    hero()->setCurHP(1);
    hero()->cutHP(1);
    EXPECT_EQ(hero()->getCurHP(), 0);
    EXPECT_FALSE(hero()->invincible);
    EXPECT_FALSE(hero()->dead);
    step(20);
    hero()->cutHP(1); // not invincible while exploding: the explosion starts again
    EXPECT_EQ(hero()->getCurHP(), 0);
    // Forty steps after the fatal hit but only twenty after the second one, so the death must come
    // from the first explosion.
    step(20);
    EXPECT_TRUE(hero()->dead) << "the first explosion's end sets dead";
    // Fire was held in SetUp(), so it has to be started again for the check to mean anything: 30
    // steps are half a second, time for two volleys from a living hero.
    hero()->schedule(&Hero3::shootWithShootModle, 0.2f);
    const std::size_t bullets = hero()->getBulletArray()->count();
    step(30);
    EXPECT_EQ(hero()->getBulletArray()->count(), bullets) << "a dead hero fires nothing";
}

TEST_F(Hero3Test, DragFollowsTheFingersDisplacementAndStopsAtTheEdges) {
    touchDown(0, {100, 100});
    step();
    // The finger moves by (30, -10) and the hero goes from (270, 192) to (300, 182), although the
    // touch never began on him. The next move would carry him far outside, and he stops at (540,
    // 960).
    touchMove(0, {130, 90});
    step();
    EXPECT_EQ(hero()->getHeroPosition(), eng::Vec2(300, 182));
    touchMove(0, {1000, 2000});
    step();
    EXPECT_EQ(hero()->getHeroPosition(), eng::Vec2(540, 960));
    touchUp(0, {1000, 2000});
    step();
}

TEST_F(Hero3Test, AnEnemyHitAfterItsDeathCountsOnAndExplodesAgain) {
    Enemy3* body = Enemy3::creatEnemy("m1.png", 2);
    level()->addChild(body);
    body->cutHP(1);
    EXPECT_FALSE(body->isDead);
    body->cutHP(1);
    EXPECT_TRUE(body->isDead);
    // An enemy's hit points run on below zero, 2, 1, 0, -1, where the hero's stay at 0. Code that
    // tests for death must not rely on exactly 0.
    body->cutHP(1);
    EXPECT_EQ(body->getCurHP(), -1);
}

} // namespace
