// The rules of the third level's answer mechanic and of its two big fights, apart from the
// nodes they act on, so that each can be read and tested as a table.
#pragma once

// The hero's state that answers change: the copy boss's right answers he has caught, the
// type of the bullets he fires (1 right, 0 wrong) and his fire pattern (0 fires nothing).
struct AnswerState {
    int rightCopyCount;
    int bulletType;
    int shootModle;
};

// Whether `rightCopyCount` caught answers make the hero's bullets right: the tenth to the
// fifteenth catch do.
constexpr bool answersAreRight(int rightCopyCount) {
    return rightCopyCount >= 10 && rightCopyCount <= 15;
}
// A right answer caught: one more, and the bullets right exactly while the count is 10 to 15.
AnswerState catchRightAnswer(AnswerState state);
// A hit that makes the bullets wrong and costs a step of fire pattern (down to 0).
AnswerState wrongMakingHit(AnswerState state);
// A wrong answer caught: as a wrong-making hit, and the count starts again at 0.
AnswerState catchWrongAnswer(AnswerState state);

// The copy boss's next volley after `timeCount` seconds: the six-volley cycle with books while
// the boss lives and the hero's answers are right, the three-volley cycle otherwise.
int copyBossVolley(int timeCount, int rightCopyCount, bool isDead);

// What the software boss's stage rules see in one frame.
struct SoftwareStageView {
    int curHP;            // the body's hit points as the boss last read them
    bool isDead;          // the boss's own flag
    bool bodyDead;        // the body's flag, read now
    bool escortsDefeated; // both escorts present at the start of the frame are defeated
};
// What the rules ask the boss to do, in this order.
enum SoftwareAction : unsigned {
    kSummonEscorts = 1u << 0,  // two new escorts firing single bullets
    kEscortsPairs = 1u << 1,   // the escorts fire pairs
    kEscortsFours = 1u << 2,   // the escorts fire four-bullet volleys
    kDismissEscorts = 1u << 3, // both escorts leave
    kHealBody = 1u << 4,       // the body is back at 160
    kEndFight = 1u << 5,       // the level goes to its ending
};
// One frame of the stage rules: updates `stage` (1 to 7) and `waitCount` and says what to do.
unsigned runSoftwareStages(int& stage, int& waitCount, const SoftwareStageView& view);

// The frames that the escort-less stage 5 lasts before the body heals.
constexpr int kSoftwareHealFrames = 300;
constexpr int kSoftwareHealTo = 160;
