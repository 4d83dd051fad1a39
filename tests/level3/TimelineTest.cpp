/*
 * Drives the third level's clock through ThirdPhaseController::controlCenter and checks what a
 * call leaves behind: the tick, the phase, the dialogue, the bosses and the overlays. The opening
 * test lets scheduled frames run; the others first call holdTimers and then act by hand, so that
 * no timer moves the state between a setup and its check. The rules share tick, currentPhase,
 * waveBossLeft and the two boss pointers, which is why the table test starts a fresh level for
 * each row.
 */
#include "Level3Fixture.h"

#include "story/Plot.h"
#include "story/PlotItem.h"
#include "level3/DeadUI3.h"
#include "level3/WinUI3.h"

namespace {

using l3test::Level3Fixture;
using tamtest::findNode;

class Timeline3Test : public Level3Fixture {
protected:
    int plotsShown() const {
        return static_cast<int>(childrenOf<Plot>(ThirdPhase::getShare()).size());
    }
    // An item is an Enemy3 that carries its kind as hit points. The kind is newItem's argument
    // plus 4, so newItem(2) is listed as 6.
    std::vector<int> itemKinds() const {
        std::vector<int> out;
        for (Enemy3* item : *level()->getItemArray())
            out.push_back(item->getCurHP());
        return out;
    }
};

TEST_F(Timeline3Test, TheOpeningComesOneSecondAfterTheLevelStarts) {
    // The clock's timer fires on the 60th step: 59 steps leave tick at 0 and one more makes it 1.
    step(59);
    EXPECT_EQ(level()->tick, 0);
    step(1);
    EXPECT_EQ(level()->tick, 1);
    EXPECT_EQ(plotsShown(), 1);
    EXPECT_TRUE(level()->isPaused());
}

// One step from a given state: the defeat check, then the rules of the phases in turn.
TEST_F(Timeline3Test, PhaseRulesByTick) {
    // Inside this test the name Boss means this enum and hides the generic boss class. kNone
    // leaves the pointer as the fresh level has it.
    enum Boss { kNone, kAlive, kDead };
    struct Case {
        const char* what;
        int tick, phase, waveBossLeft, onField;
        Boss copy, software;
        int expectTick, expectPhase, expectLeft;
        long lines;                // dialogue lines shown, 0 for none
        std::vector<int> newItems; // kinds
        bool copyMade, softwareMade;
        int newBosses; // generic bosses brought
    };
    // The tick given is the one before the call: 14 in phase 2 becomes 15 and brings kind 6. At 28
    // the two boss fights go back to 3, past the dialogue of tick 1 and the boss of tick 2, so the
    // items repeat and those do not. A page boss comes with 2 bosses on the field but not with 3,
    // and lowers waveBossLeft from 2 to 1. A finished wave sets tick to -10, a beaten boss sets it
    // to 0.
    const Case cases[] = {
        {"opening", 0, 1, 9, 0, kNone, kNone, 1, 1, 9, 10, {}, false, false, 0},
        {"first wave starts", 1, 1, 9, 0, kNone, kNone, 2, 1, 9, 0, {}, false, false, 0},
        {"page boss on a thin field", 20, 1, 2, 2, kNone, kNone, 21, 1, 1, 0, {}, false, false, 1},
        {"no page boss on a full field",
         20,
         1,
         2,
         3,
         kNone,
         kNone,
         21,
         1,
         2,
         0,
         {},
         false,
         false,
         0},
        {"wave over", 40, 1, 0, 1, kNone, kNone, -10, 2, 20, 0, {}, false, false, 0},
        {"copy dialogue", 0, 2, 20, 0, kNone, kNone, 1, 2, 20, 19, {}, false, false, 0},
        {"copy boss", 1, 2, 20, 0, kNone, kNone, 2, 2, 20, 0, {}, true, false, 0},
        {"phase 2 tick 8 nothing", 7, 2, 20, 0, kAlive, kNone, 8, 2, 20, 0, {}, false, false, 0},
        {"phase 2 tick 15", 14, 2, 20, 0, kAlive, kNone, 15, 2, 20, 0, {6}, false, false, 0},
        {"phase 2 tick 22", 21, 2, 20, 0, kAlive, kNone, 22, 2, 20, 0, {7}, false, false, 0},
        {"phase 2 cycle", 27, 2, 20, 0, kAlive, kNone, 3, 2, 20, 0, {8}, false, false, 0},
        {"copy boss beaten, timers start",
         9,
         2,
         20,
         0,
         kDead,
         kNone,
         0,
         3,
         20,
         0,
         {},
         false,
         false,
         0},
        {"second wave dialogue", 0, 3, 20, 0, kDead, kNone, 1, 3, 20, 10, {}, false, false, 0},
        {"second page boss", 30, 3, 5, 1, kDead, kNone, 31, 3, 4, 0, {}, false, false, 1},
        {"second wave over", 50, 3, 0, 0, kDead, kNone, -10, 4, 9, 0, {}, false, false, 0},
        {"software dialogue", 0, 4, 9, 0, kDead, kNone, 1, 4, 9, 19, {}, false, false, 0},
        {"software boss", 1, 4, 9, 0, kDead, kNone, 2, 4, 9, 0, {}, false, true, 0},
        {"phase 4 tick 8", 7, 4, 9, 0, kDead, kAlive, 8, 4, 9, 0, {5}, false, false, 0},
        {"phase 4 cycle", 27, 4, 9, 0, kDead, kAlive, 3, 4, 9, 0, {8}, false, false, 0},
        {"software beaten", 12, 4, 9, 0, kDead, kDead, 0, 5, 9, 0, {}, false, false, 0},
        {"phase 5 waits", 3, 5, 9, 0, kDead, kDead, 4, 5, 9, 0, {}, false, false, 0},
        {"ending dialogue", 0, 50, 9, 0, kDead, kDead, 1, 50, 9, 39, {}, false, false, 0},
        {"victory", 1, 50, 9, 0, kDead, kDead, 2, 50, 9, 0, {}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshLevel();
        holdTimers();
        level()->tick = c.tick;
        level()->currentPhase = c.phase;
        level()->waveBossLeft = c.waveBossLeft;
        // Made before bossesBefore is read, so newBosses does not count them. They stand at x 100,
        // 150 and 200.
        for (int k = 0; k < c.onField; ++k)
            addBoss({100.0f + 50 * k, 600});
        if (c.copy != kNone) {
            level()->copyBoss = CopyBoss::creatBoss("copyboss.png", *level());
            level()->addChild(level()->copyBoss, 2, 4);
            level()->copyBoss->isDead = c.copy == kDead;
        }
        if (c.software != kNone) {
            level()->softwareBoss = SoftwareBoss::creatBoss("dog.png", *level());
            level()->addChild(level()->softwareBoss, 2, 4);
            level()->softwareBoss->isDead = c.software == kDead;
        }
        // liveCount belongs to the class and not to this level, so the row checks the difference
        // made by one call.
        const long linesBefore = PlotItem::liveCount();
        CopyBoss* copyBefore = level()->copyBoss;
        SoftwareBoss* softwareBefore = level()->softwareBoss;
        const std::size_t bossesBefore = level()->bossArray->count();

        level()->controlCenter(0);

        EXPECT_EQ(level()->tick, c.expectTick);
        EXPECT_EQ(level()->currentPhase, c.expectPhase);
        EXPECT_EQ(level()->waveBossLeft, c.expectLeft);
        EXPECT_EQ(PlotItem::liveCount() - linesBefore, c.lines);
        EXPECT_EQ(plotsShown(), c.lines ? 1 : 0);
        EXPECT_EQ(itemKinds(), c.newItems);
        EXPECT_EQ(level()->copyBoss != copyBefore, c.copyMade);
        EXPECT_EQ(level()->softwareBoss != softwareBefore, c.softwareMade);
        EXPECT_EQ(level()->bossArray->count() - bossesBefore, std::size_t(c.newBosses));
        // Phase 50 at tick 2 occurs in the victory row alone. It pauses the level without showing
        // a line, so the pause check needs it beside lines.
        const bool won = c.expectPhase == 50 && c.expectTick == 2;
        EXPECT_EQ(level()->isPaused(), c.lines > 0 || won);
        EXPECT_EQ(childrenOf<WinUI3>(level()).size(), won ? 1u : 0u);
    }
}

TEST_F(Timeline3Test, WaveTimersAndWhatTheFightsBring) {
    holdTimers();
    level()->tick = 1;
    level()->controlCenter(0);
    EXPECT_TRUE(level()->isScheduled(&ThirdPhaseController::createBoss));
    EXPECT_FALSE(level()->isScheduled(&ThirdPhaseController::createBoss2));
    // With no wave bosses left the call ends the first wave and moves to phase 2, which the copy
    // boss step below relies on.
    level()->waveBossLeft = 0;
    level()->controlCenter(0);
    EXPECT_FALSE(level()->isScheduled(&ThirdPhaseController::createBoss));

    // The copy boss fight begins with wrong bullets; the software boss's leaves them.
    level()->tick = 1;
    level()->controlCenter(0);
    ASSERT_NE(level()->copyBoss, nullptr);
    EXPECT_EQ(hero()->bulletType, 0);
    EXPECT_EQ(level()->copyBoss->getTag(), ThirdPhaseController::kBigBossTag);
    EXPECT_EQ(level()->copyBoss->getEnemy()->describePicture(), "copyboss.png");

    // Its death starts both second-wave timers in the same step, before the dialogue.
    level()->copyBoss->isDead = true;
    level()->controlCenter(0);
    EXPECT_EQ(level()->currentPhase, 3);
    EXPECT_TRUE(level()->isScheduled(&ThirdPhaseController::createBoss2));
    EXPECT_TRUE(level()->isScheduled(&ThirdPhaseController::createBoss));

    // The copy boss fight left type 0. Setting 1 first lets the last check see whether the
    // software boss's start changes it.
    hero()->setBulletType(1);
    level()->currentPhase = 4;
    level()->tick = 1;
    level()->controlCenter(0);
    ASSERT_NE(level()->softwareBoss, nullptr);
    EXPECT_EQ(level()->softwareBoss->getEnemy()->describePicture(), "dog.png");
    EXPECT_EQ(hero()->bulletType, 1);
}

TEST_F(Timeline3Test, TheDefeatComesAtTheFirstStepAfterTheExplosionAndOnce) {
    holdTimers();
    // Tick 5 lies past the opening and the wave start, so the next call has no dialogue or timer
    // of its own to add.
    level()->tick = 5;
    hero()->setCurHP(1);
    hero()->cutHP(1);
    level()->controlCenter(0);
    EXPECT_EQ(level()->currentPhase, 1) << "still exploding";
    step(40);
    level()->controlCenter(0);
    EXPECT_EQ(level()->currentPhase, 100);
    EXPECT_TRUE(level()->isPaused());
    // The collision pass finds him dead as well: still one overlay.
    Boss* boss = addBoss({270, 700});
    addBossBullet(boss, boss->getBulletArray(), hero()->getHeroPosition() + eng::Vec2{0, 30}, 1);
    level()->checkCollision(0);
    level()->controlCenter(0);
    EXPECT_EQ(childrenOf<DeadUI3>(level()).size(), 1u);
    // In phase 100 tick still goes up by one per call although the level is paused, because the
    // test calls controlCenter itself.
    const int tick = level()->tick;
    level()->currentPhase = 100;
    level()->controlCenter(0);
    EXPECT_EQ(level()->tick, tick + 1) << "no rule acts in phase 100";
}

TEST_F(Timeline3Test, ItemsFallFromTheTopAndLeaveTheListWithTheScreen) {
    holdTimers();
    // Item 5 is made only with a position, item 1 only without one, and 0 is no item.
    level()->newItem(0);
    level()->newItem(5);
    level()->newItem(1, {100, 100});
    EXPECT_TRUE(level()->getItemArray()->empty()) << "wrong arguments make nothing";
    const char* frames[] = {"itemvalidbullet.png", "itemaddbullet.png", "itemrok.png",
                            "itemhp.png"};
    for (int item = 1; item <= 4; ++item)
        level()->newItem(item);
    level()->newItem(5, {200, 700});
    level()->newItem(6, {300, 800});
    ASSERT_EQ(itemKinds(), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    // Holds references of its own, so the items outlive the list and can still be asked for their
    // parent after the fall.
    std::vector<eng::RefPtr<Enemy3>> items;
    for (Enemy3* item : *level()->getItemArray())
        items.emplace_back(item);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->describePicture(), frames[i]);
        EXPECT_EQ(items[i]->getPositionY(), 1020);
    }
    EXPECT_EQ(items[4]->describePicture(), "notebook.png");
    EXPECT_EQ(items[5]->getPosition(), eng::Vec2(300, 800));
    // 450 steps at 60 a second are 7.5 seconds, half the fall: an item from 1020 has gone 525 of
    // 1050 and stands at 495, the one placed at 700 has gone 500 and stands at 200.
    step(450);
    EXPECT_NEAR(items[0]->getPositionY(), 1020 - 1050 / 2.0f, 0.5f);
    EXPECT_NEAR(items[4]->getPositionY(), 700 - 500, 0.5f);
    // Together 901 steps, one more than the 900 of a whole fall, so the items have been removed as
    // well.
    step(451);
    EXPECT_TRUE(level()->getItemArray()->empty());
    for (const auto& item : items)
        EXPECT_EQ(item->getParent(), nullptr);
}

} // namespace
