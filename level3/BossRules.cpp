#include "level3/BossRules.h"

namespace {

// Where the body's hit points take the fight.
constexpr int kSummonAt = 160;
constexpr int kPairsAt = 120;
constexpr int kFoursAt = 80;

constexpr int kCopyCycle = 3; // answer pairs only
constexpr int kCopyCycleWithBooks = 6;

} // namespace

AnswerState catchRightAnswer(AnswerState state) {
    state.rightCopyCount += 1;
    state.bulletType = answersAreRight(state.rightCopyCount) ? 1 : 0;
    return state;
}

AnswerState wrongMakingHit(AnswerState state) {
    state.bulletType = 0;
    if (state.shootModle > 0)
        state.shootModle -= 1;
    return state;
}

AnswerState catchWrongAnswer(AnswerState state) {
    state = wrongMakingHit(state);
    state.rightCopyCount = 0;
    return state;
}

int copyBossVolley(int timeCount, int rightCopyCount, bool isDead) {
    if (!isDead && answersAreRight(rightCopyCount))
        return timeCount % kCopyCycleWithBooks;
    return timeCount % kCopyCycle;
}

unsigned runSoftwareStages(int& stage, int& waitCount, const SoftwareStageView& view) {
    unsigned actions = 0;
    // Each rule reads the stage as the rules before it have left it.
    if (view.curHP <= kSummonAt && stage == 1 && !view.isDead) {
        actions |= kSummonEscorts;
        stage = 2;
    }
    if (view.curHP <= kPairsAt && stage == 2) {
        actions |= kEscortsPairs;
        stage = 3;
    }
    if (view.curHP <= kFoursAt && stage == 3) {
        actions |= kEscortsFours;
        stage = 4;
    }
    // Escorts summoned in this very frame are fresh, whatever the old ones were.
    if (stage == 4 && view.escortsDefeated && !(actions & kSummonEscorts)) {
        actions |= kDismissEscorts;
        stage = 5;
    }
    if (stage == 5) {
        waitCount += 1;
        if (view.bodyDead) {
            stage = 6;
            waitCount = 0;
        } else if (waitCount >= kSoftwareHealFrames) {
            actions |= kHealBody;
            stage = 1;
            waitCount = 0;
        }
    }
    if (stage == 6) {
        actions |= kEndFight;
        stage = 7;
    }
    return actions;
}
