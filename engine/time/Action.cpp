// Action bases: interval time keeping and instant actions.
#include "engine/time/Action.h"

#include <algorithm>

namespace eng {

namespace {
// Durations end within this much, so that 180 steps of a float 1/60 s finish a 3.0 s move.
constexpr double kTolerance = 1e-6;
} // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    overshoot_ = 0;
    firstStep_ = true;
}

void ActionInterval::step(float dt) {
    firstStep_ = false;
    elapsed_ += dt;
    float t = 1;
    if (elapsed_ < duration_ - kTolerance)
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    else
        overshoot_ = static_cast<float>(std::max(0.0, elapsed_ - duration_));
    update(t);
}

bool ActionInterval::isDone() const {
    return !firstStep_ && elapsed_ >= duration_ - kTolerance;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_)
        return;
    done_ = true; // before execute: the call may stop or restart this very action
    execute();
}

} // namespace eng
