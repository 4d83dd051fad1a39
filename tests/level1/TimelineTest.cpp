/*
 * Checks the timeline of the first level: a counter `tick` that `controlCenter` moves on, together
 * with `phase` and `enemyToClear`, which decide whether the tick advances, holds or jumps. Some
 * tests stop the timers, write that state directly and call `controlCenter(0)` once, so the tick
 * they set is one less than that of the event they expect. The others step frames, 60 to a tick,
 * and watch what the running level does. A dialogue pauses the level, so a test that plays on has
 * to close it first.
 */
#include "Level1Fixture.h"

#include "story/Plot.h"
#include "story/PlotItem.h"
#include "level1/WinUI.h"

#include <algorithm>
#include <vector>

namespace {

using l1test::Level1Fixture;
using tamtest::findNode;

class TimelineTest : public Level1Fixture {
protected:
    // Counts direct children only, so a `Plot` nested deeper would not be found.
    int plotsShown() const {
        int n = 0;
        for (eng::Node* child : FirstPhase::getShare()->getChildren())
            n += dynamic_cast<Plot*>(child) ? 1 : 0;
        return n;
    }

    // Plays on with the hero's fire off until `lastTick`, ending every dialogue at once as a
    // quick reader would, and gives the tick at which each new enemy came onto the field.
    std::vector<int> enemyTicksUntil(int lastTick) {
        std::vector<int> ticks;
        // The scan comes after the step, so an enemy that appears on the very tick `lastTick` is
        // still recorded. Because `seen` belongs to the fixture, a second call in the same test
        // reports just the enemies that came after the first call.
        while (level()->tick < lastTick) {
            step(1);
            // An open dialogue keeps the level paused, and the loop ends only when the tick
            // reaches `lastTick`, so the dialogue has to go before the next step.
            if (auto* plot = findNode<Plot>(FirstPhase::getShare()))
                plot->quitPlot();
            for (eng::Node* child : level()->getChildren()) {
                auto* enemy = dynamic_cast<Enemy*>(child);
                if (!enemy || std::find(seen.begin(), seen.end(), enemy) != seen.end())
                    continue;
                seen.emplace_back(enemy);
                ticks.push_back(level()->tick);
            }
        }
        return ticks;
    }

    // Held, so that no address comes back as a "new" enemy.
    std::vector<eng::RefPtr<Enemy>> seen;
};

TEST_F(TimelineTest, TheFirstStepComesOneSecondAfterTheLevelStarts) {
    // The timer has a period of one second at 60 frames a second: 59 frames leave the tick at 0
    // and the 60th makes it 1, which also opens the first dialogue.
    step(59);
    EXPECT_EQ(level()->tick, 0);
    step(1);
    EXPECT_EQ(level()->tick, 1);
    EXPECT_EQ(plotsShown(), 1);
    EXPECT_TRUE(level()->isPaused());
}

// One step from a given state: the event of the new tick, then the rule of the phase.
TEST_F(TimelineTest, EventsAndHoldsByTickAndPhase) {
    struct Case {
        const char* what;
        int tick, phase, enemyToClear;
        bool pageOnField;
        int expectTick, expectPhase, expectToClear;
        long lines; // dialogue lines shown, 0 for none
    };
    // The rows mark out the limits of the rules. A cleared wave jumps to 42 from 28 or 35, but
    // from 20 it just goes on to 21. Cleared means zero or less, as the rows with -2 and -1 show.
    // In a held row the tick ends where it began, such as 71 to 71. The two rows at 72 differ only
    // in whether the page lies on the field.
    const Case cases[] = {
        {"opening dialogue", 0, 1, 0, false, 1, 1, 0, 11},
        {"first wave", 1, 1, 0, false, 2, 2, 8, 0},
        {"wave not cleared", 30, 2, 1, false, 31, 2, 1, 0},
        {"wave cleared early waits for 29", 20, 2, 0, false, 21, 2, 0, 0},
        {"wave cleared", 28, 2, 0, false, 42, 2, 0, 0},
        {"wave cleared late", 35, 2, -2, false, 42, 2, -2, 0},
        {"whistle dialogue", 42, 2, 3, false, 43, 3, 3, 9},
        {"the wall", 43, 3, 0, false, 44, 4, 25, 0},
        {"wall not cleared", 50, 4, 1, false, 51, 4, 1, 0},
        {"wall cleared", 44, 4, -1, false, 63, 4, -1, 0},
        {"notebook picture", 63, 4, 0, false, 64, 5, 0, 0},
        {"notebook dialogue", 69, 6, 0, false, 70, 6, 0, 8},
        {"carrier sent, held", 70, 6, 0, false, 71, 7, 1, 0},
        {"carrier alive, held", 71, 7, 1, false, 71, 7, 1, 0},
        {"carrier gone, page out", 71, 7, 0, false, 72, 7, 10, 0},
        {"page waiting, held", 72, 7, 10, true, 72, 7, 10, 0},
        {"page picked up", 72, 7, 10, false, 74, 7, 0, 0},
        {"page dialogue", 74, 7, 0, false, 75, 8, 0, 9},
        {"the boss", 75, 8, 0, false, 76, 9, 0, 0},
        {"closing dialogue", 79, 10, 0, false, 80, 10, 0, 6},
        {"victory", 80, 10, 0, false, 81, 11, 0, 0},
        {"nothing after the end", 81, 11, 0, false, 82, 11, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A row can leave a dialogue, a pause or enemies behind, so the next one starts on a fresh
        // level.
        freshLevel();
        holdTimers();
        level()->tick = c.tick;
        level()->phase = c.phase;
        level()->enemyToClear = c.enemyToClear;
        if (c.pageOnField)
            addPemNoteIntoGame(level(), level()->propArray);
        // Lines are measured as a difference, so `PlotItem` objects that are already alive do not
        // distort the count.
        const long linesBefore = PlotItem::liveCount();

        level()->controlCenter(0);

        EXPECT_EQ(level()->tick, c.expectTick);
        EXPECT_EQ(level()->phase, c.expectPhase);
        EXPECT_EQ(level()->enemyToClear, c.expectToClear);
        EXPECT_EQ(PlotItem::liveCount() - linesBefore, c.lines);
        EXPECT_EQ(plotsShown(), c.lines ? 1 : 0);
        // Two things pause here: a dialogue, and the victory at tick 81. The last row starts at 81
        // but ends at 82, so it must not be paused.
        EXPECT_EQ(level()->isPaused(), c.lines > 0 || c.expectTick == 81);
    }
}

TEST_F(TimelineTest, WhatTheEventsPutOnTheField) {
    holdTimers();
    level()->tick = 1;
    level()->controlCenter(0);
    EXPECT_TRUE(level()->isScheduled(&FirstPhaseController::creatEnemyOfPhaseTwo));
    level()->tick = 9;
    level()->controlCenter(0);
    ASSERT_EQ(level()->propArray->count(), 1u);
    EXPECT_EQ(level()->propArray->objectAtIndex(0)->getPropTag(), Prop::kBulletUpgrade);
    // This call makes tick 28, the event that stops the wave timer started at tick 2.
    level()->tick = 27;
    level()->controlCenter(0);
    EXPECT_FALSE(level()->isScheduled(&FirstPhaseController::creatEnemyOfPhaseTwo));

    const int calls = hud()->getCallRokCount();
    level()->tick = 43;
    level()->phase = 3;
    level()->controlCenter(0);
    // The array holds 35 enemies, while the table's row for the wall expects 25 in `enemyToClear`.
    // The two numbers are separate, so do not derive one from the other.
    EXPECT_EQ(level()->enemyArray->count(), 35u);
    EXPECT_EQ(hud()->getCallRokCount(), calls + 1);

    level()->tick = 63;
    level()->controlCenter(0);
    EXPECT_EQ(level()->enemyArray->count(), 0u);
    eng::Node* picture = level()->getChildByTag(FirstPhaseController::kNotebookPictureTag);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->describePicture(), "pemnote.png");
    EXPECT_EQ(picture->getPosition(), eng::Vec2(270, 960));
    // With the timers held, only the picture's own movement runs: 240 frames, or four seconds,
    // bring it from 960 down to 480.
    step(240);
    EXPECT_NEAR(picture->getPositionY(), 480, 0.5f);

    level()->tick = 70;
    level()->phase = 6;
    level()->controlCenter(0);
    ASSERT_EQ(level()->enemyArray->count(), 1u);
    Enemy* carrier = level()->enemyArray->objectAtIndex(0);
    EXPECT_EQ(carrier->describePicture(), "haspemnote.png");
    EXPECT_EQ(carrier->getPosition(), eng::Vec2(0, 480));
    EXPECT_EQ(carrier->curHP, 15);

    level()->tick = 75;
    level()->phase = 8;
    level()->controlCenter(0);
    auto* boss = dynamic_cast<PEBoss*>(level()->getChildByTag(FirstPhaseController::kBossTag));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getLocalZOrder(), 2);

    level()->tick = 80;
    level()->phase = 10;
    level()->controlCenter(0);
    EXPECT_NE(findNode<WinUI>(hud()), nullptr);
    EXPECT_FALSE(hud()->getMenu()->isEnabled());
    EXPECT_TRUE(level()->isPaused());
}

TEST_F(TimelineTest, TheFirstWaveSendsEightEnemiesThreeSecondsApart) {
    hero()->unschedule(&Hero::shootWithShootModle);
    placeHero({0, 0}); // out of the enemies' way
    const std::vector<int> ticks = enemyTicksUntil(28);
    // The timer starts at tick 2 with a period of three: 2 + 3 = 5, and the eighth enemy comes at
    // 5 + 7 * 3 = 26. The next would be due at 29, but tick 28 has stopped the timer.
    EXPECT_EQ(ticks, (std::vector<int>{5, 8, 11, 14, 17, 20, 23, 26}));
    EXPECT_FALSE(level()->isScheduled(&FirstPhaseController::creatEnemyOfPhaseTwo));
}

// The wave timer outlives a restart, keeps its beat, and the new run's tick 28 stops it.
TEST_F(TimelineTest, ARestartDuringTheWaveKeepsItsTimerAndItsBeat) {
    hero()->unschedule(&Hero::shootWithShootModle);
    placeHero({0, 0});
    ASSERT_EQ(enemyTicksUntil(12), (std::vector<int>{5, 8, 11}));
    level()->restart();
    hero()->unschedule(&Hero::shootWithShootModle);
    placeHero({0, 0});
    EXPECT_TRUE(level()->isScheduled(&FirstPhaseController::creatEnemyOfPhaseTwo));
    // Old tick 14 is new tick 2: the timer fires on as before, not three seconds after.
    const std::vector<int> ticks = enemyTicksUntil(28);
    // Nine enemies instead of eight: the restart at old tick 12 makes 14, when the next one was
    // due, the new tick 2.
    EXPECT_EQ(ticks, (std::vector<int>{2, 5, 8, 11, 14, 17, 20, 23, 26}));
    EXPECT_FALSE(level()->isScheduled(&FirstPhaseController::creatEnemyOfPhaseTwo));
}

TEST_F(TimelineTest, PhaseFiveHoldsUntilTheHeroTouchesThePicture) {
    holdTimers();
    // Just these two run again: the tick, and the collision check on every frame, which notices
    // the touch.
    level()->schedule(&FirstPhaseController::controlCenter, 1.0f);
    level()->schedule(&FirstPhaseController::checkCollision, 0);
    level()->tick = 63;
    level()->phase = 4;
    level()->controlCenter(0);
    ASSERT_EQ(level()->phase, 5);
    placeHero({270, 100});
    // Ten seconds would carry the tick from 64 to 74 if nothing held it. The hero stands at y 100,
    // clear of the picture, so the tick must stay at 67 or 68.
    step(600);
    EXPECT_GE(level()->tick, 67);
    EXPECT_LE(level()->tick, 68);
    EXPECT_EQ(level()->phase, 5);

    placeHero({270, 480});
    step(1);
    EXPECT_EQ(level()->phase, 6);
    EXPECT_EQ(level()->tick, 69);
    EXPECT_EQ(level()->getChildByTag(FirstPhaseController::kNotebookPictureTag), nullptr);
}

TEST_F(TimelineTest, EveryRunReseedsAtTickTwoFromTheWallClock) {
    holdTimers();
    // Takes the tick from 1 to 2, where the reseeding happens, then makes one enemy by hand. The
    // array keeps growing between calls, so the newest enemy is read from its end.
    auto firstWaveX = [this](std::int64_t clockMs) {
        eng::WallClock::fix(clockMs);
        level()->tick = 1;
        level()->phase = 1;
        level()->controlCenter(0);
        level()->creatEnemyOfPhaseTwo(0);
        return level()->enemyArray->objectAtIndex(level()->enemyArray->count() - 1)->getPositionX();
    };
    const float a = firstWaveX(1700000000000);
    const float b = firstWaveX(1700000000000);
    const float c = firstWaveX(1700000000321);
    eng::WallClock::fix(std::nullopt);
    EXPECT_EQ(a, b);
    // The two times lie 321 milliseconds apart within the same second, so a seed taken from whole
    // seconds would give equal positions and fail here.
    EXPECT_NE(a, c);
}

} // namespace
