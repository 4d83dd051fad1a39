// The answer mechanic, the copy boss's volley choice and the software boss's stage rules, as
// tables.
#include "level3/BossRules.h"

#include <gtest/gtest.h>

namespace {

// The rules are checked as plain functions, without a scene. The answer functions take a state and
// return the next one, while the stage function changes stage and wait count in place and returns
// the actions due as bit flags. The volley choice depends on its three arguments alone. An
// AnswerState lists the count of right answers, the bullet type and the shoot pattern, in that
// order. This test walks the count through both ends of its window: the type is 0 at the ninth
// catch, 1 from the tenth to the fifteenth and 0 again at the sixteenth.
TEST(AnswerRules, RightAnswersTurnTheBulletsRightFromTheTenthToTheFifteenthCatch) {
    AnswerState state{0, 0, 2};
    for (int catchNo = 1; catchNo <= 17; ++catchNo) {
        state = catchRightAnswer(state);
        EXPECT_EQ(state.rightCopyCount, catchNo);
        EXPECT_EQ(state.bulletType, catchNo >= 10 && catchNo <= 15 ? 1 : 0) << catchNo;
        EXPECT_EQ(state.shootModle, 2) << "answers never change the pattern";
    }
}

TEST(AnswerRules, WrongAnswersAndWrongMakingHits) {
    struct Case {
        const char* what;
        AnswerState before;
        bool wrongAnswer; // else a wrong-making hit
        AnswerState after;
    };
    // Both events set the bullet type to 0 and lower the pattern by one, stopping at 0. They
    // differ in the count: a wrong answer clears it, so {12, 1, 2} becomes {0, 0, 1}, while a
    // wrong-making hit leaves the 12 standing.
    const Case cases[] = {
        {"wrong answer at 16", {16, 0, 3}, true, {0, 0, 2}},
        {"wrong answer while right", {12, 1, 2}, true, {0, 0, 1}},
        {"wrong answer at pattern 0", {3, 0, 0}, true, {0, 0, 0}},
        {"eclipse keeps the count", {12, 1, 1}, false, {12, 0, 0}},
        {"eclipse at pattern 0", {0, 1, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AnswerState got =
            c.wrongAnswer ? catchWrongAnswer(c.before) : wrongMakingHit(c.before);
        EXPECT_EQ(got.rightCopyCount, c.after.rightCopyCount);
        EXPECT_EQ(got.bulletType, c.after.bulletType);
        EXPECT_EQ(got.shootModle, c.after.shootModle);
    }
    // After a reset the count climbs again from 1: the ninth catch still leaves him wrong.
    AnswerState state = catchWrongAnswer({15, 1, 3});
    // The wrong answer left a count of 0, so these nine catches reach 9, one short of the window.
    // The tenth, below, turns the type to 1.
    for (int k = 0; k < 9; ++k)
        state = catchRightAnswer(state);
    EXPECT_EQ(state.bulletType, 0);
    EXPECT_EQ(catchRightAnswer(state).bulletType, 1);
}

TEST(CopyBossVolley, ThreeVolleyCycleUnlessTheHerosAnswersAreRight) {
    struct Case {
        int rightCopyCount;
        bool isDead;
        int volleys[7]; // for timeCount 1 to 7
    };
    // The usual cycle is 1, 2, 0. With a count of 10 to 15 and a living boss it grows to six
    // steps, 1, 2, 3, 4, 5, 0. A dead boss keeps the short cycle even at a count of 12.
    const Case cases[] = {
        {0, false, {1, 2, 0, 1, 2, 0, 1}},  {9, false, {1, 2, 0, 1, 2, 0, 1}},
        {10, false, {1, 2, 3, 4, 5, 0, 1}}, {15, false, {1, 2, 3, 4, 5, 0, 1}},
        {16, false, {1, 2, 0, 1, 2, 0, 1}}, {12, true, {1, 2, 0, 1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.rightCopyCount << " dead " << c.isDead);
        for (int t = 1; t <= 7; ++t)
            EXPECT_EQ(copyBossVolley(t, c.rightCopyCount, c.isDead), c.volleys[t - 1]) << t;
    }
}

TEST(SoftwareStages, OneFrameOfTheRules) {
    struct Case {
        const char* what;
        int stage, waitCount;
        SoftwareStageView view;
        int expectStage, expectWait;
        unsigned actions;
    };
    // The rules run one after another within a call, so a drop from above 160 to 60 passes stages
    // 2, 3 and 4 at once and returns all three flags. The last field of the view says that the
    // escorts are beaten. It is disregarded in the call that summons them, since otherwise the new
    // pair would be dismissed at once. Entering stage 5 already counts as the first waiting frame,
    // hence the wait of 1.
    const Case cases[] = {
        {"alone above 160", 1, 0, {161, false, false, false}, 1, 0, 0},
        {"at 160: escorts", 1, 0, {160, false, false, false}, 2, 0, kSummonEscorts},
        {"dead in stage 1: no escorts", 1, 0, {0, true, true, true}, 1, 0, 0},
        {"at 121 still singles", 2, 0, {121, false, false, false}, 2, 0, 0},
        {"at 120: pairs", 2, 0, {120, false, false, false}, 3, 0, kEscortsPairs},
        {"at 80: fours", 3, 0, {80, false, false, false}, 4, 0, kEscortsFours},
        {"escorts beaten above 80 wait", 3, 0, {90, false, false, true}, 3, 0, 0},
        {"escorts beaten at 80 go at once",
         3,
         0,
         {80, false, false, true},
         5,
         1,
         kEscortsFours | kDismissEscorts},
        {"a jump to 60 runs three rules",
         1,
         0,
         {60, false, false, false},
         4,
         0,
         kSummonEscorts | kEscortsPairs | kEscortsFours},
        {"fresh escorts are not beaten",
         1,
         0,
         {60, false, false, true},
         4,
         0,
         kSummonEscorts | kEscortsPairs | kEscortsFours},
        {"escorts alive", 4, 0, {40, false, false, false}, 4, 0, 0},
        {"escorts beaten", 4, 0, {40, false, false, true}, 5, 1, kDismissEscorts},
        {"waiting", 5, 10, {40, false, false, true}, 5, 11, 0},
        {"frame 299 waits", 5, 298, {40, false, false, true}, 5, 299, 0},
        {"frame 300 heals", 5, 299, {40, false, false, true}, 1, 0, kHealBody},
        {"body dead in the window", 5, 40, {0, true, true, true}, 7, 0, kEndFight},
        {"body dead before the escorts",
         4,
         0,
         {-1, true, true, true},
         7,
         0,
         kDismissEscorts | kEndFight},
        {"finished", 7, 0, {-3, true, true, true}, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int stage = c.stage, wait = c.waitCount;
        EXPECT_EQ(runSoftwareStages(stage, wait, c.view), c.actions);
        EXPECT_EQ(stage, c.expectStage);
        EXPECT_EQ(wait, c.expectWait);
    }
}

TEST(SoftwareStages, ThreeHundredFramesWithoutTheKillHealTheBody) {
    int stage = 4, wait = 0;
    int framesInFive = 0;
    // This call enters stage 5 and is the first of the waiting frames. The loop makes the other
    // 299, the last of which returns the heal, so the check below adds 1 to its count.
    unsigned actions = runSoftwareStages(stage, wait, {70, false, false, true});
    while (!(actions & kHealBody)) {
        ++framesInFive;
        // Ends the test at once if the stage leaves 5 without a heal, which the loop condition
        // would not notice.
        ASSERT_EQ(stage, 5);
        actions = runSoftwareStages(stage, wait, {70, false, false, true});
    }
    EXPECT_EQ(framesInFive + 1, kSoftwareHealFrames);
    EXPECT_EQ(stage, 1);
    // The healed body is read as 160 at the next frame, which brings new escorts.
    EXPECT_EQ(runSoftwareStages(stage, wait, {kSoftwareHealTo, false, false, true}),
              unsigned{kSummonEscorts});
}

} // namespace
