/*
 * Covers how enemies count hits, how a killed one leaves the field, and how the phase two wave and
 * the full wall enter and fall. SetUp stops the level's timers and the hero's fire, so that
 * enemies appear and lose hit points as a test asks. Motion is checked by frame counts, 60 to a
 * second, against the position that distance and duration give.
 */
#include "Level1Fixture.h"

namespace {

using l1test::Level1Fixture;

class EnemyTest : public Level1Fixture {
protected:
    void SetUp() override {
        Level1Fixture::SetUp();
        holdTimers();
    }
};

TEST_F(EnemyTest, BulletHitsCountDownAndOnlyTheHitToZeroKills) {
    struct Case {
        int hp, hits;
        int curHP;
        bool isDead;
    };
    // The hit that lands exactly on zero sets isDead. From 1, three hits give 0, -1 and -2 and the
    // enemy stays dead; from 0, one hit gives -1 without landing on zero.
    const Case cases[] = {{15, 1, 14, false}, {2, 2, 0, true}, {1, 3, -2, true}, {0, 1, -1, false}};
    for (const Case& c : cases) {
        Enemy* enemy = addEnemy({100, 500}, c.hp);
        for (int i = 0; i < c.hits; ++i)
            enemy->cutHP();
        EXPECT_EQ(enemy->curHP, c.curHP) << c.hp << " hp, " << c.hits << " hits";
        EXPECT_EQ(enemy->isDead, c.isDead) << c.hp << " hp, " << c.hits << " hits";
    }
}

TEST_F(EnemyTest, AnExplosionRemovesTheEnemyWhileItKeepsDrifting) {
    Enemy* enemy = Enemy::creatEnemy("enemy2.png", 1);
    enemy->setPosition(100, 500);
    // 600 down in 10 s is one unit a frame, so 30 frames lead from 500 to 470.
    enemy->moveEnemy(eng::MoveBy::create(10.0f, {0, -600}));
    level()->addChild(enemy, 2);
    eng::RefPtr<Enemy> keep = enemy;
    enemy->cutHP();
    step(30);
    EXPECT_NEAR(enemy->getPositionY(), 470, 0.5f);
    EXPECT_EQ(enemy->getParent(), level());
    // With these the explosion has had 36 frames, or 0.6 s, and takes the enemy off the field.
    step(6);
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
}

TEST_F(EnemyTest, PhaseTwoEnemiesEnterAboveTheMiddleFourSixthsAndCrossInFifteenSeconds) {
    for (long seed : {1L, 2L, 99L, 12345L}) {
        srand48(seed);
        for (int i = 0; i < 20; ++i)
            level()->creatEnemyOfPhaseTwo(0);
    }
    ASSERT_EQ(level()->enemyArray->count(), 80u);
    for (Enemy* enemy : *level()->enemyArray) {
        EXPECT_GE(enemy->getPositionX(), 540.0f / 6);
        EXPECT_LT(enemy->getPositionX(), 540.0f * 5 / 6);
        EXPECT_EQ(enemy->getPositionY(), 1020);
        EXPECT_EQ(enemy->curHP, 15);
        EXPECT_EQ(enemy->getParent(), level());
        EXPECT_EQ(enemy->getLocalZOrder(), 2);
    }
    Enemy* first = level()->enemyArray->objectAtIndex(0);
    // The fall from 1020 to -30 takes 900 frames at about 1.17 a frame, so one frame short is
    // still within the tolerance of 1.5.
    step(899);
    EXPECT_NEAR(first->getPositionY(), -30, 1.5f);
    EXPECT_EQ(first->getParent(), level());
    step(1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(level()->enemyArray->containsObject(first))
        << "leaving the screen is not leaving the list";
}

TEST_F(EnemyTest, TheWallStandsEdgeToEdgeAndItsTopRowsStopAboveTheBottom) {
    creatFullScreenEnemy(level(), level()->enemyArray);
    ASSERT_EQ(level()->enemyArray->count(), 35u);
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 5; ++j) {
            Enemy* enemy = level()->enemyArray->objectAtIndex(i * 5 + j);
            EXPECT_EQ(enemy->getPosition(), eng::Vec2(i * 540.0f / 6, 960 + 100.0f * j))
                << i << "," << j;
            EXPECT_EQ(enemy->curHP, 1000);
        }
    }
    step(1200);
    // Each row falls by 1260: the lowest from 960 to -300, the top one from 1360 to 100. Indexes 0
    // to 4 are the first column.
    const float ends[] = {-300, -200, -100, 0, 100};
    for (int j = 0; j < 5; ++j) {
        Enemy* enemy = level()->enemyArray->objectAtIndex(j);
        EXPECT_NEAR(enemy->getPositionY(), ends[j], 0.5f) << "row " << j;
        EXPECT_EQ(enemy->getParent(), nullptr) << "row " << j;
    }
}

} // namespace
