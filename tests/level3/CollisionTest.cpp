/*
 * Checks what one collision pass does to the hero, the bosses, the bullets and the items. Each
 * test puts its objects in place by hand with the timers held, calls the pass directly and then
 * reads HP, pattern, bullet type, lists and display. The tests with tables build a new level for
 * each row and must then hold the timers and place the hero again. Damage goes both ways: the
 * hero's bullets lower the HP of the bodies, and what bosses fire changes the hero's HP, his
 * pattern or his bullets.
 */
#include "Level3Fixture.h"

#include "story/PemNote.h"
#include "level3/DeadUI3.h"

namespace {

using l3test::Level3Fixture;
using tamtest::findNode;

// Where a bullet touches the hero standing at (100, 200): inside his box, above his centre.
constexpr eng::Vec2 kAtHero{100, 230};

class Collision3Test : public Level3Fixture {
protected:
    void SetUp() override {
        Level3Fixture::SetUp();
        holdTimers();
        placeHero({100, 200});
    }
    // Runs no frame, so nothing moves between placing the objects and checking them.
    void pass() { level()->checkCollision(0); }
    // Takes away the boss's timers so that it adds no bullets of its own, and sets the level's
    // pointer by hand. It starts at (400, 800), well away from the hero, the same place as the
    // software boss.
    CopyBoss* addCopyBoss() {
        CopyBoss* boss = CopyBoss::creatBoss("copyboss.png", *level());
        boss->unscheduleAllCallbacks();
        boss->getEnemy()->setPosition(400, 800);
        level()->addChild(boss, 2, 4);
        level()->copyBoss = boss;
        return boss;
    }
    SoftwareBoss* addSoftwareBoss() {
        SoftwareBoss* boss = SoftwareBoss::creatBoss("dog.png", *level());
        boss->unscheduleAllCallbacks();
        boss->getEnemy()->setPosition(400, 800);
        level()->addChild(boss, 2, 4);
        level()->softwareBoss = boss;
        return boss;
    }
};

TEST_F(Collision3Test, HeroBulletsHurtTheBodiesOnlyWhenRight) {
    Boss* boss = addBoss({250, 600}, 10);
    CopyBoss* copy = addCopyBoss();
    SoftwareBoss* software = addSoftwareBoss();
    // Moved away from the software boss, which is also put at (400, 800); otherwise one bullet
    // could touch both bodies.
    copy->getEnemy()->setPosition(250, 850);
    for (Enemy3* body : {boss->getEnemy(), copy->getEnemy(), software->getEnemy()}) {
        SCOPED_TRACE(body->describePicture());
        const int hp = body->getCurHP();
        addHeroBullet(body->getPosition(), 0);
        pass();
        EXPECT_EQ(body->getCurHP(), hp) << "a wrong bullet is absorbed";
        EXPECT_TRUE(hero()->getBulletArray()->empty());
        // Two right bullets at the same spot must both count within one pass, each for one HP.
        addHeroBullet(body->getPosition(), 1);
        addHeroBullet(body->getPosition(), 1);
        pass();
        EXPECT_EQ(body->getCurHP(), hp - 2);
        EXPECT_TRUE(hero()->getBulletArray()->empty());
    }
    // Dead big bosses take no more bullets.
    copy->isDead = software->isDead = true;
    // The bullets lie right on the dead bodies, and both must still be in the hero's list after
    // the pass.
    addHeroBullet(copy->getEnemy()->getPosition());
    addHeroBullet(software->getEnemy()->getPosition());
    pass();
    EXPECT_EQ(hero()->getBulletArray()->count(), 2u);
}

TEST_F(Collision3Test, BossesLeaveTheListWhenTheyDieOrGoBelowTheBottomOnce) {
    // Below the bottom and killed in the same pass: it leaves once, and the boss after it
    // stays in the list.
    Boss* gone = addBoss({400, -5}, 1);
    Boss* next = addBoss({100, 700}, 10);
    // Keeps the boss alive after it leaves the list, since its body and its bullet list are still
    // used below.
    eng::RefPtr<Boss> keep = gone;
    // Placed on the body below the bottom edge, so the same pass has two reasons to remove the
    // boss, which has a single HP.
    addHeroBullet({400, -5});
    pass();
    ASSERT_EQ(level()->bossArray->count(), 1u);
    EXPECT_EQ(level()->bossArray->objectAtIndex(0), next);
    EXPECT_TRUE(gone->getEnemy()->isDead) << "it still takes the pass's bullets";

    Boss* killed = addBoss({250, 600}, 1);
    addHeroBullet({250, 600});
    pass();
    EXPECT_FALSE(level()->bossArray->containsObject(killed));
    EXPECT_EQ(level()->bossArray->count(), 1u);

    // A boss out of the list: its bullets no longer reach the hero.
    addBossBullet(gone, gone->getBulletArray(), kAtHero, 1);
    pass();
    // The bullet lies where one from a listed boss takes the hero from 5 to 4, yet here he keeps
    // all 5.
    EXPECT_EQ(hero()->getCurHP(), 5);
}

TEST_F(Collision3Test, BossBulletsHurtOrMakeTheBulletsWrong) {
    struct Case {
        const char* what;
        int source; // 0 generic boss, 1 software boss, 2 copy boss
        int type;
        int shootModle, rightCopyCount;
        int expectHP, expectShootModle, expectType, expectCount;
    };
    // Harmful bullets cost one HP and leave the rest alone. An eclipse bullet lowers the pattern
    // by one, not below 0, and sets the hero's bullet type to 0. A right answer adds one to the
    // count, and the type is 1 only while the new count is from 10 to 15: 9 becomes 10 and gives
    // 1, 15 becomes 16 and gives 0. A wrong answer clears the count and the type and lowers the
    // pattern from 3 to 2.
    const Case cases[] = {
        {"generic boss bullet", 0, 1, 2, 0, 4, 2, 1, 0},
        {"software vs2012", 1, 1, 2, 0, 4, 2, 1, 0},
        {"software eclipse", 1, 0, 2, 3, 5, 1, 0, 3},
        {"eclipse at pattern 1 leaves 0", 1, 0, 1, 0, 5, 0, 0, 0},
        {"eclipse at pattern 0", 1, 0, 0, 0, 5, 0, 0, 0},
        {"book", 2, 1, 2, 12, 4, 2, 1, 12},
        {"ninth right answer", 2, 5, 2, 8, 5, 2, 0, 9},
        {"tenth right answer", 2, 5, 2, 9, 5, 2, 1, 10},
        {"fifteenth right answer", 2, 5, 2, 14, 5, 2, 1, 15},
        {"sixteenth right answer", 2, 5, 2, 15, 5, 2, 0, 16},
        {"wrong answer", 2, 6, 3, 16, 5, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshLevel();
        holdTimers();
        placeHero({100, 200});
        hero()->setShootModle(c.shootModle);
        hero()->rightCopyCount = c.rightCopyCount;
        // Starts at 1 in every row, so that a change to 0 shows.
        hero()->setBulletType(1);
        eng::Node* owner = nullptr;
        eng::RefList<Bullet3>* list = nullptr;
        if (c.source == 0) {
            Boss* boss = addBoss({400, 700});
            owner = boss, list = boss->getBulletArray();
        } else if (c.source == 1) {
            SoftwareBoss* boss = addSoftwareBoss();
            boss->isDead = true; // dead or not, its bullets count
            owner = boss, list = boss->getBulletArray();
        } else {
            CopyBoss* boss = addCopyBoss();
            boss->isDead = true;
            owner = boss, list = boss->getBulletArray();
        }
        // Held here because the pass takes it out of its list and its parent, and its parent is
        // asked for afterwards.
        eng::RefPtr<Bullet3> bullet = addBossBullet(owner, list, kAtHero, c.type);
        // A second bullet of the same type, far from the hero, must survive the pass. It is the
        // one left in the count below.
        addBossBullet(owner, list, {400, 500}, c.type);

        pass();

        EXPECT_EQ(hero()->getCurHP(), c.expectHP);
        EXPECT_EQ(iqShown(), c.expectHP);
        EXPECT_EQ(hero()->getShootModle(), c.expectShootModle);
        EXPECT_EQ(hero()->bulletType, c.expectType);
        EXPECT_EQ(hero()->rightCopyCount, c.expectCount);
        EXPECT_EQ(list->count(), 1u) << "the bullet that touched is gone";
        EXPECT_EQ(bullet->getParent(), nullptr);
    }
}

TEST_F(Collision3Test, ItemEffectsByKind) {
    struct Case {
        int kind;
        int hp, shootModle, type, count;
        int expectHP, expectShootModle, expectType, expectCount, expectCalls;
    };
    // Kind 5 sets the count to 10 and the type to 1, and raises pattern 0 to 1 but leaves 2 as it
    // is. Kind 6 adds one to the pattern up to 3, kind 7 adds a call, and kind 8 gives one HP up
    // to 5.
    const Case cases[] = {
        {5, 5, 0, 0, 3, 5, 1, 1, 10, 1}, {5, 5, 2, 0, 16, 5, 2, 1, 10, 1},
        {6, 5, 0, 0, 0, 5, 1, 0, 0, 1},  {6, 5, 2, 1, 0, 5, 3, 1, 0, 1},
        {6, 5, 3, 1, 0, 5, 3, 1, 0, 1},  {7, 5, 2, 1, 0, 5, 2, 1, 0, 2},
        {8, 3, 2, 1, 0, 4, 2, 1, 0, 1},  {8, 5, 2, 1, 0, 5, 2, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " pattern " << c.shootModle);
        freshLevel();
        holdTimers();
        placeHero({100, 200});
        hero()->setCurHP(c.hp);
        hero()->setShootModle(c.shootModle);
        hero()->setBulletType(c.type);
        hero()->rightCopyCount = c.count;
        hud()->setHeroBlood(c.hp);
        // newItem() takes a number four below the kind, so kind 5 is asked for as 1.
        level()->newItem(c.kind - 4);
        eng::RefPtr<Enemy3> item = level()->getItemArray()->objectAtIndex(0);
        item->setPosition(100, 240);

        pass();

        EXPECT_EQ(hero()->getCurHP(), c.expectHP);
        EXPECT_EQ(iqShown(), c.expectHP);
        EXPECT_EQ(hero()->getShootModle(), c.expectShootModle);
        EXPECT_EQ(hero()->bulletType, c.expectType);
        EXPECT_EQ(hero()->rightCopyCount, c.expectCount);
        EXPECT_EQ(hud()->getCallRokCount(), c.expectCalls);
        EXPECT_TRUE(level()->getItemArray()->empty());
        EXPECT_EQ(item->getParent(), nullptr);
    }
}

TEST_F(Collision3Test, APageOpensTheNotebookOnItsOwnTipAndFreezesTheGame) {
    struct Case {
        int page;
        // A pointer to a member, so that each row can name the flag its own page has to set.
        bool ThirdPhaseController::*flag;
        const char* tip;
    };
    const Case cases[] = {
        {5, &ThirdPhaseController::zhengzhiBossTipUnlocked, "zhengzhiBoss"},
        {6, &ThirdPhaseController::zhuanyeBossTipUnlocked, "zhuanyeBoss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        freshLevel();
        holdTimers();
        placeHero({100, 200});
        // Pages 5 and 6 follow the same numbering as the other items, which makes them kinds 9 and
        // 10.
        level()->newItem(c.page, {100, 240});
        pass();
        EXPECT_TRUE(level()->*c.flag);
        auto* note = findNode<PemNote>(level());
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->getLocalZOrder(), 30);
        EXPECT_EQ(note->getLevel(), 3);
        EXPECT_EQ(note->getPageCount(), 1u);
        EXPECT_TRUE(eng::Director::getInstance()->isPaused());
        eng::Fields fields;
        note->describeFields(fields);
        // Looks at both tip flags of the notebook: the one named in the row must be true and the
        // other false.
        for (const auto& [name, value] : fields.items())
            if (name == "zhengzhiBoss" || name == "zhuanyeBoss") {
                EXPECT_EQ(std::get<bool>(value), name == c.tip) << name;
            }
        // The director is shared by the whole program, so its pause would otherwise carry over
        // into the next row and the next test.
        eng::Director::getInstance()->resume();
    }
}

TEST_F(Collision3Test, AHitOnADeadHeroShowsTheDefeatAtOnceAndOnlyOnce) {
    hero()->setCurHP(1);
    hero()->cutHP(1);
    // Lets the hero's death run until `dead` is set, which the assertion requires before any
    // bullet is added.
    step(40);
    ASSERT_TRUE(hero()->dead);
    Boss* boss = addBoss({400, 700});
    // Two bullets touch him in the same pass, so a defeat shown once per hit would give two
    // DeadUI3 children.
    addBossBullet(boss, boss->getBulletArray(), kAtHero, 1);
    addBossBullet(boss, boss->getBulletArray(), kAtHero, 1);
    pass();
    EXPECT_EQ(childrenOf<DeadUI3>(level()).size(), 1u);
    EXPECT_EQ(childrenOf<DeadUI3>(level())[0]->getLocalZOrder(), 30);
    EXPECT_TRUE(level()->isPaused());
    EXPECT_EQ(iqShown(), 0);
}

TEST_F(Collision3Test, BodiesAndTheHeroNeverCollide) {
    Boss* boss = addBoss({100, 230}, 10);
    // Both kinds of body now stand right on the hero, with no bullets about, so any loss of HP
    // could only come from the bodies touching.
    addSoftwareBoss()->getEnemy()->setPosition(100, 230);
    pass();
    EXPECT_EQ(hero()->getCurHP(), 5);
    EXPECT_EQ(boss->getEnemy()->getCurHP(), 10);
}

} // namespace
