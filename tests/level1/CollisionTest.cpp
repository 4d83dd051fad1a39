/*
 * Runs the first level's collision pass by hand on a field the tests lay out, and checks what it
 * does to the object lists, hit points, the hero's blood, the counters and the HUD. The base
 * fixture builds the level, then the level's timers and the hero's fire are stopped, so spawning
 * and shooting do not disturb the count of passes. The boss tests add a boss and the fight's phase
 * on top of that. Objects expected to leave the field are often held by a RefPtr, so that they can
 * still be examined after the pass has dropped them.
 */
#include "Level1Fixture.h"

#include "level1/DeadUI.h"
#include "story/PemNote.h"

namespace {

using l1test::Level1Fixture;
using tamtest::findNode;

class CollisionTest : public Level1Fixture {
protected:
    void SetUp() override {
        // The base must come first: it creates the level and the hero that the next lines reach
        // for.
        Level1Fixture::SetUp();
        holdTimers();
        level()->phase = 2;
        placeHero({100, 200});
    }
    // One call is one walk over the lists, so a test that expects an entry to wait for the next
    // frame calls it twice.
    void pass() { level()->checkCollision(0); }
};

TEST_F(CollisionTest, HeroBulletsAgainstEnemies) {
    struct Case {
        const char* what;
        float enemyY;
        int hp, bullets;
        int expectToClearDrop;
        bool expectListed;
        int expectHP;
    };
    // expectToClearDrop is how far enemyToClear falls from 8. An enemy that is both below the
    // bottom and killed lowers it by 1, not 2, and one that merely falls out leaves the list with
    // its 15 points untouched.
    const Case cases[] = {
        {"one hit", 500, 15, 1, 0, true, 14},
        {"killed", 500, 1, 1, 1, false, 0},
        // Both bullets are used up and both hit, but the enemy counts once.
        {"two bullets, one kill", 500, 1, 2, 1, false, -1},
        {"two bullets, no kill", 500, 15, 2, 0, true, 13},
        {"below the bottom", -5, 15, 0, 1, false, 15},
        {"below the bottom and killed", -5, 1, 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level()->enemyToClear = 8;
        Enemy* enemy = addEnemy({400, c.enemyY}, c.hp);
        // The pass may drop the enemy from the list, and curHP is read after that.
        eng::RefPtr<Enemy> keep = enemy;
        // A bullet elsewhere between the hitting ones, so that the walk sees each of them.
        std::vector<eng::RefPtr<Bullet>> bullets;
        eng::RefPtr<Bullet> elsewhere;
        for (int i = 0; i < c.bullets; ++i) {
            // With two bullets the list is hit, elsewhere, hit. Taking the first moves the one
            // elsewhere into index 0, which is not looked at again, so the walk goes on at index 1
            // with the second hit.
            if (i > 0)
                elsewhere = addBullet({100, 800});
            bullets.push_back(addBullet({400, c.enemyY}));
        }

        pass();

        EXPECT_EQ(level()->enemyToClear, 8 - c.expectToClearDrop);
        EXPECT_EQ(level()->enemyArray->containsObject(enemy), c.expectListed);
        EXPECT_EQ(enemy->curHP, c.expectHP);
        // The bullet elsewhere exists only in the cases with two bullets, and it must be the one
        // left over.
        EXPECT_EQ(hero()->getBulletArray()->count(), elsewhere ? 1u : 0u);
        for (const auto& bullet : bullets)
            EXPECT_EQ(bullet->getParent(), nullptr);
        // Leftovers, such as the enemy that survives "one hit", would otherwise count in the next
        // case.
        level()->enemyArray->removeAllObjects();
        hero()->getBulletArray()->removeAllObjects();
    }
}

// Both enemies are below the bottom. The first pass takes index 0, the second enemy slides into
// that index and is missed, so the count goes from 2 to 1 and only the next pass brings it to 0.
TEST_F(CollisionTest, AWalkSkipsTheEntryThatTakesARemovedOnesPlace) {
    addEnemy({100, -10}, 15);
    addEnemy({200, -10}, 15);
    level()->enemyToClear = 2;
    pass();
    EXPECT_EQ(level()->enemyToClear, 1);
    EXPECT_EQ(level()->enemyArray->count(), 1u);
    pass();
    EXPECT_EQ(level()->enemyToClear, 0);
    EXPECT_EQ(level()->enemyArray->count(), 0u);
}

// NOTE: pins the first level's order of events: two hits side by side in the bullet list take
// two frames, as the bullet that slips into a taken one's index is not looked at until then.
TEST_F(CollisionTest, BulletsSideBySideInTheListHitOneAFrame) {
    Enemy* enemy = addEnemy({400, 500}, 15);
    addBullet({400, 500});
    addBullet({400, 500});
    pass();
    EXPECT_EQ(enemy->curHP, 14);
    EXPECT_EQ(hero()->getBulletArray()->count(), 1u);
    pass();
    EXPECT_EQ(enemy->curHP, 13);
    EXPECT_TRUE(hero()->getBulletArray()->empty());
    level()->enemyArray->removeAllObjects();

    // The boss fight walks the same way: the hero's bullets, then the boss's.
    level()->phase = FirstPhaseController::kBossPhase;
    PEBoss* boss = addBoss();
    boss->pause();
    const eng::Vec2 bossAt = boss->getChildByTag(PEBoss::kSpriteTag)->getPosition();
    addBullet(bossAt);
    addBullet(bossAt);
    // Both shots are close enough to hit the hero at (100, 200), so the one left after the first
    // pass was skipped by the walk, not out of reach.
    for (float x : {95.f, 105.f}) {
        eng::Sprite* shot = eng::Sprite::createWithSpriteFrameName("pebossbullet0.png");
        shot->setPosition(x, 160);
        boss->addChild(shot);
        boss->getBulletArray()->addObject(shot);
    }
    pass();
    EXPECT_EQ(boss->curHP, 399);
    EXPECT_EQ(hero()->getBulletArray()->count(), 1u);
    EXPECT_EQ(hero()->getHeroBlood(), 4);
    EXPECT_EQ(boss->getBulletArray()->count(), 1u);
    pass();
    EXPECT_EQ(boss->curHP, 398);
    EXPECT_TRUE(hero()->getBulletArray()->empty());
    EXPECT_EQ(hero()->getHeroBlood(), 4) << "the second shot lands while he blinks";
    EXPECT_TRUE(boss->getBulletArray()->empty());
}

TEST_F(CollisionTest, Pickups) {
    struct Case {
        const char* what;
        int tag;
        int shootModle, expectModle;
        bool expectNotebook;
    };
    // The pattern stops rising at 3, and an unknown kind is taken from the field without effect.
    // The notebook page has to come last, as the loop does not undo the unlocked tip, the open
    // note or the paused director.
    const Case cases[] = {
        {"upgrade", Prop::kBulletUpgrade, 2, 3, false},
        {"upgrade at the top", Prop::kBulletUpgrade, 3, 3, false},
        {"unknown kind", 5, 2, 2, false},
        {"notebook page", Prop::kNotebookPage, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero()->shootModle = c.shootModle;
        eng::RefPtr<Prop> prop = addProp({100, 200}, c.tag);
        pass();
        EXPECT_EQ(hero()->shootModle, c.expectModle);
        EXPECT_EQ(level()->propArray->count(), 0u);
        EXPECT_EQ(prop->getParent(), nullptr);
        EXPECT_EQ(level()->peBossTipUnlocked, c.expectNotebook);
        auto* note = findNode<PemNote>(hud());
        EXPECT_EQ(note != nullptr, c.expectNotebook);
        EXPECT_EQ(eng::Director::getInstance()->isPaused(), c.expectNotebook);
        if (note) {
            EXPECT_EQ(note->getLevel(), 1);
            EXPECT_EQ(note->getPageCount(), 1u);
        }
    }

    // Out of reach or fallen below -20.
    eng::RefPtr<Prop> far = addProp({400, 700}, Prop::kBulletUpgrade);
    // One unit past the limit of -20, and far from the hero in x, so falling is what removes it.
    eng::RefPtr<Prop> fallen = addProp({400, -21}, Prop::kBulletUpgrade);
    // The director is still paused by the notebook page, but the pass is called directly and runs
    // all the same.
    pass();
    EXPECT_EQ(far->getParent(), level());
    EXPECT_EQ(fallen->getParent(), nullptr);
    EXPECT_EQ(level()->propArray->count(), 1u);
}

TEST_F(CollisionTest, EnemiesRammingTheHero) {
    level()->enemyToClear = 5;
    eng::RefPtr<Enemy> first = addEnemy({100, 160}, 15);
    pass();
    EXPECT_FALSE(level()->enemyArray->containsObject(first));
    EXPECT_EQ(level()->enemyToClear, 4);
    // A rammed enemy leaves the list and explodes without being marked dead, unlike what its
    // absence from the list might suggest.
    EXPECT_FALSE(first->isDead);
    EXPECT_GT(first->getNumberOfRunningActions(), 0u) << "it explodes";
    EXPECT_EQ(hero()->getHeroBlood(), 4);
    EXPECT_EQ(iqShown(), 4);

    // During the blink the enemy still dies, the hero loses nothing.
    eng::RefPtr<Enemy> second = addEnemy({100, 160}, 15);
    pass();
    EXPECT_FALSE(level()->enemyArray->containsObject(second));
    EXPECT_EQ(level()->enemyToClear, 3);
    EXPECT_EQ(hero()->getHeroBlood(), 4);

    // Ending the blink before each pass lets every ram cost blood: 4, 3, 2, then 1.
    for (int i = 0; i < 3; ++i) {
        hero()->removeInvincible();
        addEnemy({100, 160}, 15);
        pass();
    }
    ASSERT_EQ(hero()->getHeroBlood(), 1);
    EXPECT_EQ(findNode<DeadUI>(hud()), nullptr);
    hero()->removeInvincible();
    // Two enemies touch the hero who has one blood left. The first one kills him, and the second
    // must stay listed.
    addEnemy({100, 160}, 15);
    addEnemy({100, 160}, 15);
    pass();
    EXPECT_TRUE(hero()->checkIsDead());
    EXPECT_EQ(iqShown(), 0);
    EXPECT_NE(findNode<DeadUI>(hud()), nullptr);
    EXPECT_FALSE(hud()->getMenu()->isEnabled());
    EXPECT_TRUE(level()->isPaused());
    EXPECT_EQ(level()->enemyArray->count(), 1u) << "the pass ends at the death";
}

// The enemy and the bullet both lie within reach of the hero, so any test made in these phases
// would show in the list, the blood or the tick. The second loop is the counterpart: there the
// same kind of pass takes the enemy from 15 to 14.
TEST_F(CollisionTest, DialoguePhasesAndTheEndTestNothing) {
    for (int phase : {1, 3, 6, 10, 11, 12}) {
        level()->phase = phase;
        level()->tick = 40;
        Enemy* enemy = addEnemy({100, 160}, 15);
        addBullet({100, 160});
        pass();
        EXPECT_TRUE(level()->enemyArray->containsObject(enemy)) << phase;
        EXPECT_EQ(hero()->getHeroBlood(), 5) << phase;
        EXPECT_EQ(level()->tick, 40) << phase;
        level()->enemyArray->removeAllObjects();
        hero()->getBulletArray()->removeAllObjects();
    }
    for (int phase : {2, 4, 7, 8, 13}) {
        level()->phase = phase;
        Enemy* enemy = addEnemy({400, 600}, 15);
        addBullet({400, 600});
        pass();
        EXPECT_EQ(enemy->curHP, 14) << phase;
        level()->enemyArray->removeAllObjects();
    }
}

// Repeats the collision setup for the boss fight, in phase 9 with a boss on the field. The order
// matters, since the base SetUp sets phase 2 and stops the timers before the boss is added.
class BossPassTest : public CollisionTest {
protected:
    void SetUp() override {
        CollisionTest::SetUp();
        level()->phase = 9;
        boss = addBoss();
        placeHero({100, 200});
    }
    // The position is that of the sprite child, not of the boss node, and is read afresh on each
    // call in case the sprite has moved.
    eng::Vec2 bossAt() const { return boss->getChildByTag(PEBoss::kSpriteTag)->getPosition(); }
    // The shot is both a child of the boss and an entry in its list, so a test can check that a
    // spent one leaves both.
    eng::Sprite* addShot(eng::Vec2 at) {
        eng::Sprite* shot = eng::Sprite::createWithSpriteFrameName("pebossbullet0.png");
        shot->setPosition(at);
        boss->addChild(shot);
        boss->bulletArray->addObject(shot);
        return shot;
    }
    PEBoss* boss = nullptr;
};

// The first pass moves the tick from 50 to 78, where the fight holds it; the boss's death lets it
// reach 79 and moves the phase from 9 to 10.
TEST_F(BossPassTest, HoldsTheTimelineAndTheFourHundredthHitEndsTheFight) {
    level()->tick = 50;
    addEnemy({100, 160}, 15);
    pass();
    EXPECT_EQ(level()->tick, 78);
    EXPECT_EQ(hero()->getHeroBlood(), 5) << "enemies are not tested in the fight";

    // Set by hand to spare the hits before it. One hit leaves 1, and the next pass lands two,
    // giving 0 and then -1, while the bullet between them stays listed.
    boss->curHP = 2;
    addBullet(bossAt());
    pass();
    EXPECT_EQ(boss->curHP, 1);
    EXPECT_EQ(level()->phase, 9);
    addBullet(bossAt());
    addBullet({100, 800}); // not touching: the walk looks at the bullet after it
    addBullet(bossAt());
    pass();
    EXPECT_TRUE(boss->BossIsDead());
    EXPECT_EQ(boss->curHP, -1);
    EXPECT_EQ(level()->phase, 10);
    EXPECT_EQ(level()->tick, 79);
    EXPECT_EQ(hero()->getBulletArray()->count(), 1u);

    // The dead boss stays on the field for 35 steps and is gone after the 36th; this reference
    // keeps it readable then.
    eng::RefPtr<PEBoss> dying = boss;
    step(35);
    EXPECT_EQ(dying->getParent(), level());
    step(1);
    EXPECT_EQ(dying->getParent(), nullptr);
}

TEST_F(BossPassTest, TouchingTheBossKillsAtOnceEvenWhileBlinking) {
    // Losing blood starts the blink, which spares the hero from shots and rams but must not spare
    // him here: the HUD drops straight to 0.
    hero()->cutBlood();
    ASSERT_TRUE(hero()->invincible);
    placeHero(bossAt());
    pass();
    EXPECT_TRUE(hero()->checkIsDead());
    EXPECT_EQ(iqShown(), 0);
    EXPECT_EQ(boss->getChildByTag(PEBoss::kSpriteTag)->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(boss->isScheduled(&PEBoss::shootModleController));
    EXPECT_NE(findNode<DeadUI>(hud()), nullptr);
    EXPECT_TRUE(level()->isPaused());
}

// The first shot costs one blood and starts the blink. The second is used up for nothing, and the
// third, with blood set to 1 and the blink ended, kills and also stops the boss's timer for
// removing bullets.
TEST_F(BossPassTest, BossBulletsCostBloodUnlessTheHeroBlinks) {
    addShot({100, 160});
    pass();
    EXPECT_EQ(hero()->getHeroBlood(), 4);
    EXPECT_EQ(iqShown(), 4);
    EXPECT_EQ(boss->getBulletArray()->count(), 0u);

    eng::RefPtr<eng::Sprite> spent = addShot({100, 160});
    pass();
    EXPECT_EQ(hero()->getHeroBlood(), 4);
    EXPECT_EQ(boss->getBulletArray()->count(), 0u);
    EXPECT_EQ(spent->getParent(), nullptr);

    hero()->blood = 1;
    hero()->removeInvincible();
    addShot({100, 160});
    pass();
    EXPECT_TRUE(hero()->checkIsDead());
    EXPECT_FALSE(boss->isScheduled(&PEBoss::removeBulletFormBulletArray));
    EXPECT_NE(findNode<DeadUI>(hud()), nullptr);
}

TEST_F(BossPassTest, AnyPickupRaisesTheFirePattern) {
    hero()->shootModle = 1;
    // In phase 2 this same page opens the note and leaves the pattern alone; in the fight it
    // raises the pattern from 1 to 2 and unlocks nothing.
    addProp({100, 200}, Prop::kNotebookPage);
    pass();
    EXPECT_EQ(hero()->shootModle, 2);
    EXPECT_FALSE(level()->peBossTipUnlocked);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(level()->propArray->count(), 0u);
}

} // namespace
