// The stage machine: a plain level's six empty stages, the second level's dialogues, the waves
// of stages 1 and 3 tick by tick, the stage ends, the notebook pages and the victory.
#include "Level2Fixture.h"

#include "level2/CET4EnemyLayer.h"
#include "level2/CET6EnemyLayer.h"
#include "level2/GhostEnemyLayer.h"
#include "level2/OpCourseEnemyLayer.h"
#include "level2/SecondLevelScripts.h"
#include "level2/SecondLevelWaves.h"
#include "story/PemNote.h"
#include "story/PlotItem.h"
#include "level2/WinUI2.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using l2test::Level2Fixture;
using tamtest::findNode;

class StageTest : public Level2Fixture {};

TEST_F(StageTest, APlainLevelRunsItsSixEmptyStagesInSixTicks) {
    // The plain `Level` has no dialogues, and nothing in its stages holds it up, so each tick of
    // six frames moves it on by one stage.
    Level* plain = runInScene(Level::create());
    EXPECT_EQ(plain->tick, 0);
    EXPECT_EQ(plain->stage, 1);
    for (int tick = 1; tick <= 6; ++tick) {
        step(6);
        EXPECT_EQ(plain->tick, tick);
        EXPECT_EQ(plain->stage, tick + 1);
    }
    step(6);
    EXPECT_EQ(plain->stage, Level::kFinished);
    // Asking a finished level to move on must return false and leave `stage` alone, so further
    // ticks cannot push it past the end.
    EXPECT_FALSE(plain->stageMoveOn());
    EXPECT_EQ(plain->stage, Level::kFinished);
}

TEST_F(StageTest, TheOpeningDialogueHoldsTheTickAndStageOneStartsRightAfterIt) {
    EXPECT_EQ(level()->tick, 0);
    step(6);
    EXPECT_EQ(level()->tick, 1);
    ASSERT_NE(dialogue(), nullptr);
    EXPECT_EQ(dialogue()->getLocalZOrder(), 12);
    EXPECT_FALSE(level()->plot2IsOver);
    EXPECT_TRUE(level()->isPaused());
    // The number moves on as soon as script 21 opens, not when it closes, so `plotNumber` names
    // the next script to play.
    EXPECT_EQ(level()->plotNumber, 22);
    // These 60 frames would be ten ticks if the dialogue did not hold the level.
    step(60);
    EXPECT_EQ(level()->tick, 1) << "the tick waits for the dialogue";
    closeDialogue();
    EXPECT_TRUE(level()->plot2IsOver);
    EXPECT_FALSE(level()->isPaused());
    step(6);
    EXPECT_EQ(level()->tick, 2);
    EXPECT_EQ(level()->stageRunning, 1);
    // Waves count from this tick: t is `tick - stageStartTick`. Tick 2 is therefore t = 0, at
    // which the first flier is due.
    EXPECT_EQ(level()->stageStartTick, 2);
    ASSERT_EQ(enemies()->getEnemyArray()->count(), 1u) << "the first flier comes at once";
    EXPECT_EQ(enemies()->getEnemyArray()->objectAtIndex(0)->getKind(), 1);
}

TEST_F(StageTest, TheSixScriptsInOrderWithTheirLengths) {
    // Indexed by n - 21, so script 25 has the fifth length, 16, the number of `PlotItem` objects
    // its copy must add below.
    const std::size_t lengths[] = {13, 8, 11, 12, 16, 12};
    for (int n = 21; n <= 26; ++n) {
        const Script* script = secondLevelScript(n);
        ASSERT_NE(script, nullptr) << n;
        EXPECT_EQ(script->count, lengths[n - 21]) << n;
    }
    // The numbers just outside 21 to 26 must give null, not a neighbouring script.
    EXPECT_EQ(secondLevelScript(20), nullptr);
    EXPECT_EQ(secondLevelScript(27), nullptr);
    // A few lines letter for letter, the quotes of script 23 among them.
    EXPECT_STREQ(secondLevelScript(21)->lines[12].text, "let's select courses first.");
    EXPECT_EQ(secondLevelScript(21)->lines[12].speaker, 1);
    EXPECT_STREQ(secondLevelScript(23)->lines[6].text,
                 "Just look at what you choose! Didn't you see \"boys only\"?");
    EXPECT_EQ(secondLevelScript(23)->lines[6].speaker, 0);
    EXPECT_STREQ(secondLevelScript(26)->lines[11].text,
                 "Okay, so be it. That fish is really angry");
    const long before = PlotItem::liveCount();
    PlotScript* copy = buildPlotScript(*secondLevelScript(25));
    EXPECT_EQ(PlotItem::liveCount(), before + 16);
    // The list is walked first and deleted last, because its lines are freed one by one by the
    // caller.
    for (PlotItem* line : *copy)
        delete line;
    delete copy;
}

// The enemies a wave timeline makes at each tick of its stage: kind and start.
struct Made {
    int t, kind;
    float x, y;
};
// Feeds `runWaves` the values of t directly, without touching the level's tick. No frame passes in
// between, so nothing moves or leaves the array: new enemies are those from index `before` on, and
// their positions are still their starting points. The timeline has to report its end at 325 and
// not earlier.
std::vector<Made> runTimeline(SecondLevel* level, const WaveTimeline& timeline, bool& overAt325) {
    std::vector<Made> made;
    EnemyLayer* layer = level->getDefaultEnemyLayer();
    for (int t = 0; t <= 325; ++t) {
        const std::size_t before = layer->getEnemyArray()->count();
        const bool over = runWaves(*level, timeline, t);
        if (t < 325)
            EXPECT_FALSE(over) << t;
        else
            overAt325 = over;
        for (std::size_t i = before; i < layer->getEnemyArray()->count(); ++i) {
            Isprite* e = layer->getEnemyArray()->objectAtIndex(i);
            made.push_back({t, e->getKind(), e->getPositionX(), e->getPositionY()});
        }
    }
    return made;
}

TEST_F(StageTest, WaveTimelinesOfStagesOneAndThree) {
    holdTimers();
    struct Expect {
        const WaveTimeline* timeline;
        std::vector<int> shooterTicks;
    };
    // The two timelines share their fliers, divers and closing row and differ only in when the
    // shooters come.
    const Expect expects[] = {{&kFirstWaves, {20, 170}}, {&kThirdWaves, {50, 150, 250}}};
    for (const Expect& e : expects) {
        // Empties the field left by the previous timeline before the next one is run.
        level()->clearEnemy();
        bool over = false;
        const std::vector<Made> made = runTimeline(level(), *e.timeline, over);
        EXPECT_TRUE(over);
        std::vector<int> fliers, divers, shooters;
        std::vector<float> rowX;
        for (const Made& m : made) {
            // Fliers and the closing row are both of kind 1, so time tells them apart: from t =
            // 300 on they belong to the row.
            if (m.kind == 1 && m.t >= 300) {
                rowX.push_back(m.x);
                EXPECT_EQ(m.y, 1010);
            } else if (m.kind == 1) {
                fliers.push_back(m.t);
                EXPECT_EQ(m.y, 1010);
                EXPECT_TRUE(m.x >= 0 && m.x < 540);
            } else if (m.kind == 3) {
                divers.push_back(m.t);
                EXPECT_EQ(m.y, 1010);
            } else if (m.kind == 17) {
                shooters.push_back(m.t);
                EXPECT_EQ(m.y, 860);
                // The shooter's place across the field is random, so a range is checked: 100 is
                // allowed, 440 is not.
                EXPECT_TRUE(m.x >= 100 && m.x < 440) << m.x;
            } else {
                ADD_FAILURE() << "kind " << m.kind << " at " << m.t;
            }
        }
        EXPECT_EQ(fliers, (std::vector<int>{0, 60, 120, 180, 240}));
        EXPECT_EQ(divers, (std::vector<int>{30, 90, 150, 210, 270}));
        EXPECT_EQ(shooters, e.shooterTicks);
        // Five enemies, 90 apart, from right to left: 470, 380, 290, 200, 110. The order in which
        // they are made is checked too.
        EXPECT_EQ(rowX, (std::vector<float>{470, 380, 290, 200, 110}));
    }
    // At t = 150 of stage 3 the diver comes before the shooter.
    level()->clearEnemy();
    runWaves(*level(), kThirdWaves, 150);
    ASSERT_EQ(enemies()->getEnemyArray()->count(), 2u);
    EXPECT_EQ(enemies()->getEnemyArray()->objectAtIndex(0)->getKind(), 3);
    EXPECT_EQ(enemies()->getEnemyArray()->objectAtIndex(1)->getKind(), 17);
}

TEST_F(StageTest, DiversAimAtWhereTheHeroStood) {
    holdTimers();
    hero()->setPosition(100, 100);
    // t = 30 is the first tick with a diver and brings no other enemy, so the diver is at index 0.
    runWaves(*level(), kFirstWaves, 30);
    Isprite* diver = enemies()->getEnemyArray()->objectAtIndex(0);
    const eng::Vec2 from = diver->getPosition();
    step(30);
    const eng::Vec2 now = diver->getPosition();
    // Still on the line from its start through the hero's spot.
    const float cross = (now.x - from.x) * (100 - from.y) - (now.y - from.y) * (100 - from.x);
    EXPECT_NEAR(cross, 0, 50);
    EXPECT_LT(now.y, from.y);
}

TEST_F(StageTest, StageOneEndsWhenTheWavesAreOverAndTheFieldIsClearThenDropsAPage) {
    enterStage(1);
    holdTimers();
    level()->clearEnemy(); // the first flier
    // One tick short of the end of the waves: the field is empty, yet the stage must not be over.
    // The next tick completes the waves, but then the shooter added below holds the stage.
    level()->tick = level()->stageStartTick + 324;
    EXPECT_FALSE(level()->firstStageIsOver());
    level()->tick += 1;
    Isprite* last = addEnemy(17, {200, 500});
    EXPECT_FALSE(level()->firstStageIsOver()) << "a swaying shooter is still there";
    enemies()->killEnemy(last);
    // Taken out of the array by hand, instead of waiting for the explosion to finish.
    enemies()->getEnemyArray()->removeObject(last);
    // The question has a side effect: when the answer is yes, it also drops the page at the place
    // where the last enemy died. Ask it once per stage end.
    ASSERT_TRUE(level()->firstStageIsOver());
    ASSERT_EQ(level()->props->count(), 1u);
    Item* page = level()->props->objectAtIndex(0);
    EXPECT_EQ(page->getEffect(), Item::kNotebookPage);
    EXPECT_EQ(page->getPosition(), eng::Vec2(200, 500));
}

TEST_F(StageTest, EachStageEndSetsThePageAndTheDialogueAndStageThreeHasNone) {
    struct Case {
        int stage;
        int pageIndex; // -1: unchanged
        bool dialogue;
        int layerTag;    // the stage's own layer, or 0
        bool layerStays; // on the level and in the list once the stage is over
    };
    // NOTE: the elective layer goes with its stage; the ghost, CET-4 and CET-6 layers stay.
    const Case cases[] = {{1, 0, true, 0, false},
                          {2, -1, true, SecondLevel::kOpCourseTag, false},
                          {3, -1, false, 0, false},
                          {4, 1, true, SecondLevel::kGhostTag, true},
                          {5, 2, true, SecondLevel::kCET4Tag, true},
                          {6, -1, true, SecondLevel::kCET6Tag, true}};
    // Each stage's end test made true by emptying what it watches.
    for (const Case& c : cases) {
        enterStage(c.stage);
        holdTimers();
        // 7 is none of the page numbers a stage sets, so a stage that leaves the index alone can
        // be told from one that writes 0, 1 or 2.
        level()->pageIndex = 7;
        // 400 ticks is beyond the 325 that the waves of stages 1 and 3 take.
        level()->tick = level()->stageStartTick + 400;
        // Applies to stage 2 alone, the one that has this layer. Emptying its array is not the
        // whole condition there: the boss is brought to 0 and an enemy of kind 15 is destroyed at
        // 0 as well.
        if (auto* op = dynamic_cast<OpCourseEnemyLayer*>(
                level()->getChildByTag(SecondLevel::kOpCourseTag))) {
            Isprite* boss = op->getBoss();
            boss->setHP(0);
            Isprite* hurter = op->createEnemy(15, {0, 0}, {0, 0});
            hurter->setHP(0);
            op->destroyEnemy(hurter);
        }
        for (EnemyLayer* layer : *level()->enemyLayers)
            while (!layer->getEnemyArray()->empty())
                layer->destroyEnemy(layer->getEnemyArray()->objectAtIndex(0));
        if (auto* six =
                dynamic_cast<CET6EnemyLayer*>(level()->getChildByTag(SecondLevel::kCET6Tag))) {
            six->getBoss()->setHP(40);
            // Stage 6 needs two calls: this one starts the boss's death, and the one below ends
            // the stage after 21 more ticks have been counted.
            level()->stageMoveOn(); // the boss begins dying
            level()->tick += 21;
        }
        level()->stageMoveOn();
        EXPECT_EQ(level()->stage, c.stage + 1) << c.stage;
        EXPECT_EQ(level()->stageRunning, 0) << c.stage;
        EXPECT_EQ(level()->plotPending, c.dialogue) << c.stage;
        EXPECT_EQ(level()->pageIndex, c.pageIndex < 0 ? 7 : c.pageIndex) << c.stage;
        if (c.layerTag) {
            auto* layer = dynamic_cast<EnemyLayer*>(level()->getChildByTag(c.layerTag));
            EXPECT_EQ(layer != nullptr, c.layerStays) << c.stage;
            // The null test comes first, so a layer that has gone counts as not listed.
            EXPECT_EQ(layer && level()->enemyLayers->containsObject(layer), c.layerStays)
                << c.stage;
        }
        // Layers of stages 4 to 6 outlive their stage, so they must be cleared before the next
        // row. Restart also sets the timers going again, hence the second hold.
        level()->restart();
        holdTimers();
    }
}

TEST_F(StageTest, ScriptsPlayInOrderAndTheVictoryComesOnceTwoTicksAfterTheLast) {
    std::vector<int> played;
    // Jump from dialogue to dialogue: each stage is ended by hand.
    for (int n = 21; n <= 26; ++n) {
        level()->plotNumber = n;
        level()->plotPending = true;
        // The index is n - 20, and script 21 is handled apart, so the two leading zeros are never
        // read. Script 22 comes before stage 2 and 23 before stage 3. Stage 3 ends without a
        // dialogue, so script 24 comes before stage 5, then 25 before 6 and 26 before 7.
        level()->stage = n == 21 ? 1 : std::vector<int>{0, 0, 2, 3, 5, 6, 7}[n - 20];
        level()->stageRunning = 0;
        step(6);
        ASSERT_NE(dialogue(), nullptr) << n;
        // The number has already moved on when the dialogue is open, so the script being shown is
        // one less.
        played.push_back(level()->plotNumber - 1);
        closeDialogue();
        holdTimers();
        // Scheduling the timer afresh starts a new tenth of a second, so the six frames of the
        // next round give exactly one tick.
        level()->unschedule(&Level::timer);
        level()->schedule(&Level::timer, 0.1f);
    }
    EXPECT_EQ(played, (std::vector<int>{21, 22, 23, 24, 25, 26}));
    // After script 26: one tick starts the empty seventh stage, the next shows the overlay.
    level()->tick = 100;
    level()->timer(0);
    EXPECT_EQ(level()->stageRunning, 1);
    EXPECT_EQ(childrenOf(level(), typeid(WinUI2)), 0);
    level()->timer(0);
    EXPECT_EQ(childrenOf(level(), typeid(WinUI2)), 1);
    EXPECT_TRUE(hud()->getMenu()->isEnabled()) << "the won level's HUD stays on";
    EXPECT_FALSE(level()->isPaused()) << "the victory does not pause";
    // The overlay must come once only: more ticks on the won level may not add a second one.
    for (int i = 0; i < 5; ++i)
        level()->timer(0);
    EXPECT_EQ(childrenOf(level(), typeid(WinUI2)), 1);
}

TEST_F(StageTest, PagesUnlockTheTipPageIndexNamesWhenPickedUp) {
    closeDialogue();
    holdTimers();
    struct Case {
        int pageIndex;
        // A pointer to a member, so that one loop can check a different flag of the level in each
        // row.
        bool SecondLevel::*flag;
    };
    const Case cases[] = {{0, &SecondLevel::xuanxiuBossTipUnlocked},
                          {1, &SecondLevel::sijiBossTipUnlocked},
                          {2, &SecondLevel::liujiBossTipUnlocked}};
    // The level is not restarted between rows, so the tips add up and the notebook shows 1, 2 and
    // then 3 pages.
    std::size_t pages = 0;
    for (const Case& c : cases) {
        level()->pageIndex = c.pageIndex;
        // The same prop is used each time. Which tip it unlocks depends on `pageIndex` at the
        // moment it is picked up.
        level()->createProp(Item::kNotebookPage, hero()->getPosition());
        level()->collisionDetection();
        EXPECT_TRUE(level()->*c.flag) << c.pageIndex;
        EXPECT_TRUE(eng::Director::getInstance()->isPaused());
        auto* note = dynamic_cast<PemNote*>(level()->getChildByTag(SecondLevel::kNotebookTag));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->getLocalZOrder(), 13);
        EXPECT_EQ(note->getLevel(), 2);
        EXPECT_EQ(note->getPageCount(), ++pages);
        // Closing the notebook must also resume the director, which the pick-up had paused;
        // otherwise the next round would start paused.
        note->quitCallback(nullptr);
        EXPECT_FALSE(eng::Director::getInstance()->isPaused());
        step(1);
    }
}

} // namespace
