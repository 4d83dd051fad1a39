// Actions: time-based changes of a node, stepped once per frame by the ActionManager.
//
// An action is run on one node (Node::runAction); it is retained while it runs and released
// when it is done or stopped. Interval actions are linear in time; a Sequence hands the time
// left over by one step to the next, so a chain of moves ends on the frame its total duration
// says. Durations are counted with a small tolerance, so a 3.0 s move ends on exactly the
// 180th frame after it started. An action started during frame N first advances in frame N+1.
#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    // Called once when the action starts on `target` (and again by Repeat for each loop).
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is removed before or after it is done.
    virtual void stop();

    Node* getTarget() const { return target_; }
    // The action the next step goes into (a sequence's current part, a repeat's inner one),
    // or null: the action manager asks the caches for it ahead of the step.
    virtual const Action* partInStep() const { return nullptr; }

protected:
    Action() = default;
    // A finite action's duration (FiniteTimeAction), kept here where it fills the reference
    // count's padding: so a move fits one cache line, which the walk reads each frame.
    float duration_ = 0;
    Node* target_ = nullptr;

public:
    // Set by the ActionManager: the frame in which the action was started.
    unsigned long long startFrame = 0;
};

// An action with a known duration (instant ones have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // The time a finished step of `given` seconds left over for whatever comes next: all of
    // it for an instant action.
    virtual float leftoverOf(float given) const { return given; }
};

// Runs from t = 0 to t = 1 over its duration; subclasses implement update(t).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // The part of the last step's dt that went past the end (what a Sequence passes on).
    float getOvershoot() const { return overshoot_; }
    float leftoverOf(float) const override { return overshoot_; }
    virtual void update(float t) = 0;

protected:
    bool initWithDuration(float duration);
    double elapsed_ = 0;
    float overshoot_ = 0;
    bool firstStep_ = true;
};

// Done at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    virtual void execute() = 0;

protected:
    bool done_ = false;
};

} // namespace eng
