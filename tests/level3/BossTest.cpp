// The generic boss, its instances in the waves, the copy boss and the software boss.
#include "Level3Fixture.h"

#include "level3/ThirdPhaseTables.h"

namespace {

using l3test::Level3Fixture;

class BossTest : public Level3Fixture {
protected:
    // Tests that call freshLevel() repeat holdTimers() right after it, because the level held here
    // is then replaced by another.
    void SetUp() override {
        Level3Fixture::SetUp();
        holdTimers();
    }
    // The bullets of `boss` not seen before, as "picture:type".
    std::vector<std::string> newBullets(eng::Node* boss) {
        // Walks the children of the boss, not its bullet list, so a bullet that has left the list
        // but is still on the screen counts too. What is returned is also remembered, so a second
        // call gives only the bullets added since the first. A bullet that comes and goes between
        // two calls is missed.
        std::vector<std::string> out;
        for (Bullet3* bullet : childrenOf<Bullet3>(boss)) {
            if (std::find(seen.begin(), seen.end(), bullet) != seen.end())
                continue;
            seen.emplace_back(bullet);
            out.push_back(bullet->describePicture() + ":" +
                          std::to_string(bullet->getBulletType()));
        }
        return out;
    }
    std::vector<eng::RefPtr<Bullet3>> seen; // held, so that no address comes back as new
    // Needs at least one boss in the list, as the index is count() - 1. WaveInstances asserts the
    // count before it calls this.
    Boss* lastBoss() const {
        return level()->bossArray->objectAtIndex(level()->bossArray->count() - 1);
    }
};

// Each row brings one boss through the level's own method, lets it fall its whole way and then
// kills it, to see what it drops.
TEST_F(BossTest, WaveInstances) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*bring)(ThirdPhaseController&);
        const char* picture;
        int hp, shootModle;
        const char* bullet;
        // Time for the whole fall from 1020 to -240, which is 1260 units: 15 seconds make 84 units
        // a second, 5 seconds make 252.
        float fallSeconds;
        int page; // the item kind dropped where it dies, 0 for none
    };
    const Case cases[] = {
        {"wave boss", [](ThirdPhaseController& l) { l.createBoss(0); }, "m1.png", 10, 3,
         "mbullet2.png", 15, 0},
        {"fast wave boss", [](ThirdPhaseController& l) { l.createBoss2(0); }, "m2.png", 6, 2,
         "shit.png", 5, 0},
        {"first page boss", [](ThirdPhaseController& l) { l.bringBoss(kFirstPageBoss); }, "m3.png",
         10, 0, "mbullet2.png", 25, 9},
        {"second page boss", [](ThirdPhaseController& l) { l.bringBoss(kSecondPageBoss); },
         "m4.png", 10, 0, "mbullet2.png", 25, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshLevel();
        holdTimers();
        // Read before the boss is brought, since bringing it lowers the counter by one.
        const int leftBefore = level()->waveBossLeft;
        c.bring(*level());
        ASSERT_EQ(level()->bossArray->count(), 1u);
        Boss* boss = lastBoss();
        EXPECT_EQ(boss->getParent(), level());
        EXPECT_EQ(boss->getTag(), ThirdPhaseController::kWaveBossTag);
        EXPECT_EQ(boss->getLocalZOrder(), 2);
        EXPECT_EQ(level()->waveBossLeft, leftBefore - 1);
        Enemy3* body = boss->getEnemy();
        EXPECT_EQ(body->describePicture(), c.picture);
        EXPECT_EQ(body->getCurHP(), c.hp);
        EXPECT_EQ(boss->getShootModle(), c.shootModle);
        EXPECT_EQ(boss->bulletName, c.bullet);
        EXPECT_EQ(body->getPositionY(), 1020);
        EXPECT_GE(body->getPositionX(), 90);
        EXPECT_LE(body->getPositionX(), 450);
        const float x = body->getPositionX();
        // At 60 frames a second a fall of 15 seconds takes 900 frames. The five extra ones show
        // that the body rests at the end instead of moving on.
        step(static_cast<int>(c.fallSeconds * 60) + 5);
        EXPECT_NEAR(body->getPositionY(), -240, 0.01f) << "falls by 300 + H and stays";
        EXPECT_EQ(body->getPositionX(), x);
        EXPECT_EQ(body->getParent(), boss);

        // Killed by anything, in any phase, it drops the page it was made for.
        level()->setCurrentPhase(c.page == 9 ? 3 : 1);
        // Moved back from below the bottom edge to a place of its own, so the check further down
        // can tell that the page appears where the body died.
        body->setPosition(200, 500);
        // More than the highest HP in the table, which is 10, so one cut kills every body. The
        // drop is looked for after the next frame.
        body->cutHP(1000);
        step(1);
        std::vector<int> kinds;
        for (Enemy3* item : *level()->getItemArray())
            kinds.push_back(item->getCurHP());
        // An item carries its kind in its HP: 9 for the first page and 10 for the second. The two
        // wave bosses must leave the item list empty.
        EXPECT_EQ(kinds, c.page ? std::vector<int>{c.page} : std::vector<int>{});
        if (c.page) {
            Enemy3* page = level()->getItemArray()->objectAtIndex(0);
            EXPECT_EQ(page->describePicture(), "notebook.png");
            EXPECT_EQ(page->getPosition(), eng::Vec2(200, 500));
        }
    }
}

// One row for each pattern from 0 to 3. Pattern 3 fires the pairs of bullets at 12 and at 10 to
// either side together, and pattern 0 fires nothing even when the two seconds are over.
TEST_F(BossTest, FiresItsPatternEveryTwoSecondsAndStopsWhenDefeated) {
    const eng::Vec2 at(300, 600);
    struct Case {
        int shootModle;
        std::vector<eng::Vec2> starts;
    };
    const Case cases[] = {
        {0, {}},
        {1, {{0, 20}}},
        {2, {{-10, 20}, {10, 20}}},
        {3, {{-12, 20}, {12, 20}, {-10, 20}, {10, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shootModle);
        freshLevel();
        holdTimers();
        Boss* boss = Boss::creatBoss("m1.png", *level());
        boss->getEnemy()->setPosition(at);
        boss->setShootModle(c.shootModle);
        level()->addChild(boss, 2, 3);
        // Stops one frame short of two seconds, so the single step after it must be the one that
        // fires.
        step(119);
        EXPECT_TRUE(boss->getBulletArray()->empty());
        step(1);
        ASSERT_EQ(boss->getBulletArray()->count(), c.starts.size());
        // The volley is checked in the frame that fired it, before the bullets have moved, so
        // their positions can be compared exactly. With the body at (300, 600), the first bullet
        // of pattern 3 starts at (288, 620).
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            Bullet3* bullet = boss->getBulletArray()->objectAtIndex(i);
            EXPECT_EQ(bullet->getPosition(), at + c.starts[i]);
            EXPECT_EQ(bullet->getBulletType(), 1);
            EXPECT_EQ(bullet->describePicture(), "mbullet2.png");
        }
        boss->getEnemy()->cutHP(1000);
        step(1);
        EXPECT_TRUE(boss->isDefeated());
        EXPECT_TRUE(boss->getBulletArray()->empty()) << "its bullets go with its body";
        // Two more firing intervals, in which a timer still running would have filled the list
        // again.
        step(240);
        EXPECT_TRUE(boss->getBulletArray()->empty());
        EXPECT_EQ(boss->getParent(), level()) << "the silent layer stays";
    }
}

TEST_F(BossTest, BulletsLeaveTheListAtTheEndOfTheirCourseOrAtOnceAboveTheTop) {
    Boss* boss = Boss::creatBoss("m1.png", *level());
    boss->getEnemy()->setPosition(300, 800);
    level()->addChild(boss, 2, 3);
    // No pattern is set here, and the first volley at frame 120 has four bullets, as pattern 3
    // does.
    step(120);
    ASSERT_EQ(boss->getBulletArray()->count(), 4u);
    // Now at frame 241. The second volley came at frame 240 and the two straight bullets of the
    // first have finished, so 4 - 2 + 4 = 6.
    step(121);
    EXPECT_EQ(boss->getBulletArray()->count(), 6u) << "the first volley's straight ones are gone";
    // Now at frame 301. The slanting pair of the first volley has finished too, and the third
    // volley is not due before frame 360.
    step(60);
    EXPECT_EQ(boss->getBulletArray()->count(), 4u) << "only the second volley still flies";

    // Fired from above the top edge: out of the list at once, on the screen still.
    freshLevel();
    holdTimers();
    Boss* high = Boss::creatBoss("m1.png", *level());
    high->getEnemy()->setPosition(300, 1020);
    level()->addChild(high, 2, 3);
    // The argument does not choose the pattern: with 0 passed, four bullets still come, while
    // pattern 0 would give none.
    high->shootWithShootModle(0);
    EXPECT_EQ(high->getBulletArray()->count(), 4u);
    step(1);
    // Leaving the list and leaving the screen are separate. After one frame the list is empty, but
    // all four bullets are still children of the boss.
    EXPECT_EQ(high->getBulletArray()->count(), 0u);
    EXPECT_EQ(childrenOf<Bullet3>(high).size(), 4u);
}

TEST_F(BossTest, ABossBelowTheBottomEdgeStopsFiring) {
    Boss* boss = Boss::creatBoss("m1.png", *level());
    boss->getEnemy()->setPosition(300, -10);
    level()->addChild(boss, 2, 3);
    // Called directly instead of waiting for the timer, so the empty list shows that the method
    // itself declines to fire at y = -10.
    boss->shootWithShootModle(0);
    EXPECT_TRUE(boss->getBulletArray()->empty());
    EXPECT_TRUE(childrenOf<Bullet3>(boss).empty());
}

// Each pass of the loop is one second and collects the bullets that are new in it. After the first
// volley the expected list repeats every three seconds: parting, crossing, nothing.
TEST_F(BossTest, CopyBossVolleysFollowTheChoiceOfASecondEarlier) {
    hero()->rightCopyCount = 0;
    CopyBoss* boss = CopyBoss::creatBoss("copyboss.png", *level());
    boss->getEnemy()->setPosition(270, 860);
    level()->addChild(boss, 2, 4);
    EXPECT_EQ(boss->getEnemy()->getCurHP(), 150);
    std::vector<std::vector<std::string>> volleys;
    for (int s = 0; s < 7; ++s) {
        step(60);
        volleys.push_back(newBullets(boss));
    }
    // Type 5 is the right answer and type 6 the wrong one. The two kinds of volley hold the same
    // pictures and differ only in which bullet is added first, so the order of the children
    // matters here.
    const std::vector<std::string> crossing{"copybossrightbullet.png:5",
                                            "copybosswrongbullet.png:6"};
    const std::vector<std::string> parting{"copybosswrongbullet.png:6",
                                           "copybossrightbullet.png:5"};
    const std::vector<std::vector<std::string>> expected{crossing, parting,  crossing, {},
                                                         parting,  crossing, {}};
    EXPECT_EQ(volleys, expected);

    // With ten answers caught the books come.
    hero()->rightCopyCount = 10;
    // Only the sizes are checked, not the seconds they fall in: a fan has five books and the other
    // volley of books has four. Both must turn up within six seconds.
    std::vector<int> counts;
    for (int s = 0; s < 6; ++s) {
        step(60);
        counts.push_back(static_cast<int>(newBullets(boss).size()));
    }
    EXPECT_NE(std::find(counts.begin(), counts.end(), 5), counts.end());
    EXPECT_NE(std::find(counts.begin(), counts.end(), 4), counts.end());

    boss->getEnemy()->cutHP(1000);
    step(1);
    EXPECT_TRUE(boss->isDead);
    // Bullets already under way may end during the next second, so the number may fall but must
    // not grow.
    const std::size_t left = childrenOf<Bullet3>(boss).size();
    step(60);
    EXPECT_LE(childrenOf<Bullet3>(boss).size(), left) << "no volley after its death";
}

// A drift is the sideways distance over a bullet's whole course, in parts of the width w. On the
// same course the bullet drops 1000 units.
TEST_F(BossTest, CopyBossFansOpenRightAndLeft) {
    const float w = 540;
    struct Case {
        int volley;
        std::vector<float> drifts;
    };
    const Case cases[] = {{4, {0, w / 4, w / 2, 3 * w / 4, w}},
                          {5, {0, -w / 4, -w / 2, -3 * w / 4, -w}},
                          {3, {100, -100, -250, 250}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volley);
        freshLevel();
        holdTimers();
        CopyBoss* boss = CopyBoss::creatBoss("copyboss.png", *level());
        // Without its timers the boss neither fires nor changes the pattern by itself, so the list
        // holds just the volley asked for below.
        boss->unscheduleAllCallbacks();
        boss->getEnemy()->setPosition(270, 860);
        level()->addChild(boss, 2, 4);
        boss->setShootModle(c.volley);
        boss->shootWithShootModle(0);
        // Holds the bullets, and notes where they start, before any frame runs, so both can still
        // be compared after the step.
        std::vector<eng::RefPtr<Bullet3>> bullets;
        std::vector<eng::Vec2> starts;
        for (Bullet3* bullet : *boss->getBulletArray())
            bullets.emplace_back(bullet), starts.push_back(bullet->getPosition());
        ASSERT_EQ(bullets.size(), c.drifts.size());
        step(60);
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            // One second of flight is checked. In the fan a drift of 135 over 3 seconds gives 45
            // sideways and about 333 down; the first two bullets of volley 3 take 2 seconds, so
            // 100 gives 50 sideways and 500 down.
            const float seconds = c.volley == 3 && i < 2 ? 2 : 3;
            EXPECT_NEAR(bullets[i]->getPositionX() - starts[i].x, c.drifts[i] / seconds, 0.5f);
            EXPECT_NEAR(bullets[i]->getPositionY() - starts[i].y, -1000 / seconds, 0.5f);
            EXPECT_EQ(bullets[i]->getBulletType(), 1);
        }
    }
}

TEST_F(BossTest, BigBossesGlideAboveTheHero) {
    placeHero({600, 100});
    SoftwareBoss* boss = SoftwareBoss::creatBoss("dog.png", *level());
    level()->addChild(boss, 2, 4);
    boss->startMove();
    // A glide takes two seconds, and the extra frame lets it arrive. The hero at 600 is outside
    // the width of 540, so the goal is held at 530.
    step(121);
    EXPECT_NEAR(boss->getBossPosition().x, 530, 0.01f) << "beyond the edge: 10 inside";
    EXPECT_NEAR(boss->getBossPosition().y, 860, 0.01f);
    placeHero({-5, 100});
    // The second glide has already set out for the old goal when the hero moves, so reaching 10
    // takes the rest of that glide and one more.
    step(240); // the glide under way ends first, then the next one sets out

    EXPECT_NEAR(boss->getBossPosition().x, 10, 0.01f);
}

class SoftwareBossTest : public Level3Fixture {
protected:
    // Ends with one frame already run, so that curHP has been read from the body. Tests that count
    // frames must allow for it.
    void SetUp() override {
        Level3Fixture::SetUp();
        holdTimers();
        boss = SoftwareBoss::creatBoss("dog.png", *level());
        boss->getEnemy()->setPosition(270, 860);
        level()->addChild(boss, 2, 4);
        level()->softwareBoss = boss;
        step(1);
    }
    // Gives null both when there is no child with this tag and when the child is not a Boss. The
    // escorts use tags 100 and 101.
    Boss* escort(int tag) const { return dynamic_cast<Boss*>(boss->getChildByTag(tag)); }
    // Leaves the body at exactly `hp`, with the last point taken by a real cut rather than by the
    // setter, and runs the frame in which the boss reacts. hitBodyTo(0) therefore kills it.
    void hitBodyTo(int hp) {
        boss->getEnemy()->setCurHP(hp + 1);
        boss->getEnemy()->cutHP(1);
        step(1);
    }
    SoftwareBoss* boss = nullptr;
};

TEST_F(SoftwareBossTest, FiresTwoWrongMakingAndTwoHarmfulBulletsEachSecond) {
    EXPECT_EQ(boss->getEnemy()->getCurHP(), 180);
    EXPECT_EQ(boss->curHP, 180) << "read from the body from the first frame on";
    // With the frame run in SetUp this makes 60, the first volley.
    step(59);
    ASSERT_EQ(boss->getBulletArray()->count(), 4u);
    const char* frames[] = {"eclipse.png", "eclipse.png", "vs2012.png", "vs2012.png"};
    const int types[] = {0, 0, 1, 1};
    const float dx[] = {-12, 12, -10, 10};
    for (std::size_t i = 0; i < 4; ++i) {
        Bullet3* bullet = boss->getBulletArray()->objectAtIndex(i);
        EXPECT_EQ(bullet->describePicture(), frames[i]);
        EXPECT_EQ(bullet->getBulletType(), types[i]);
        EXPECT_EQ(bullet->getPosition(), eng::Vec2(270 + dx[i], 880));
    }
}

// Walks one boss through its stages in order, each part relying on the state the one before it
// left. The limits are inclusive: 161 keeps stage 1, while 160, 120 and 80 bring stages 2, 3 and
// 4.
TEST_F(SoftwareBossTest, StagesFromEscortsToTheEndingAndTheHeal) {
    hitBodyTo(161);
    EXPECT_EQ(boss->stage, 1);
    EXPECT_EQ(escort(100), nullptr);
    hitBodyTo(160);
    EXPECT_EQ(boss->stage, 2);
    ASSERT_NE(escort(100), nullptr);
    ASSERT_NE(escort(101), nullptr);
    EXPECT_EQ(escort(100)->getEnemy()->describePicture(), "zhu.png");
    EXPECT_EQ(escort(101)->getEnemy()->describePicture(), "jiao.png");
    EXPECT_EQ(escort(100)->getEnemy()->getCurHP(), 120);
    EXPECT_EQ(escort(100)->getShootModle(), 1);
    // The escorts are children of the boss but also stand in the level's own boss list, in the
    // order of their tags.
    ASSERT_EQ(level()->bossArray->count(), 2u);
    EXPECT_EQ(level()->bossArray->objectAtIndex(0), escort(100));
    EXPECT_EQ(level()->bossArray->objectAtIndex(1), escort(101));
    step(60);
    EXPECT_LT(escort(100)->getBossPosition().x, escort(101)->getBossPosition().x)
        << "the escorts part to either side";

    hitBodyTo(120);
    EXPECT_EQ(boss->stage, 3);
    EXPECT_EQ(escort(101)->getShootModle(), 2);
    hitBodyTo(80);
    EXPECT_EQ(boss->stage, 4);
    EXPECT_EQ(escort(100)->getShootModle(), 3);

    escort(100)->getEnemy()->cutHP(1000);
    escort(101)->getEnemy()->cutHP(1000);
    step(2);
    EXPECT_EQ(boss->stage, 5);
    EXPECT_EQ(escort(100), nullptr);
    EXPECT_EQ(escort(101), nullptr);

    // With the two frames above, kSoftwareHealFrames frames have passed since the escorts were
    // killed and the stage is still 5. The next frame heals.
    step(kSoftwareHealFrames - 2);
    EXPECT_EQ(boss->stage, 5);
    step(1);
    EXPECT_EQ(boss->stage, 1);
    // The heal stops at 160, which is already the limit for stage 2, so the escorts return one
    // frame later without another hit.
    EXPECT_EQ(boss->getEnemy()->getCurHP(), 160);
    step(1);
    EXPECT_EQ(boss->stage, 2) << "new escorts at the next frame";
    ASSERT_NE(escort(100), nullptr);
    ASSERT_NE(escort(101), nullptr);

    // Killed while the escorts live: the fight ends once they are beaten too.
    hitBodyTo(0);
    // This single frame takes the stage from 2 straight to 4. The phase must not change yet,
    // because both escorts are still alive.
    EXPECT_TRUE(boss->isDead);
    EXPECT_EQ(boss->stage, 4);
    EXPECT_EQ(level()->getCurrentPhase(), 1);
    // Any value but 0 will do, so that the reset at the end of the fight can be seen.
    level()->tick = 12;
    escort(100)->getEnemy()->cutHP(1000);
    escort(101)->getEnemy()->cutHP(1000);
    step(2);
    EXPECT_EQ(boss->stage, 7);
    EXPECT_EQ(level()->getCurrentPhase(), 50);
    EXPECT_EQ(level()->tick, 0);
    const std::size_t bullets = boss->getBulletArray()->count();
    step(60);
    EXPECT_LE(boss->getBulletArray()->count(), bullets) << "a dead boss fires no more";
}

TEST_F(SoftwareBossTest, EscortsStopHoveringWhenTheBossHasDied) {
    hitBodyTo(160);
    step(60);
    boss->getEnemy()->setCurHP(1);
    boss->getEnemy()->cutHP(1);
    // Gives a move under way time to finish. After that the position must stay exactly the same
    // for two seconds.
    step(61);
    const eng::Vec2 at = escort(100)->getBossPosition();
    step(120);
    EXPECT_EQ(escort(100)->getBossPosition(), at);
}

} // namespace
