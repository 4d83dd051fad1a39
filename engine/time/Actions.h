// The actions the game uses: moves, blink, fades, delay, frame animation, call-backs,
// sequence and repeats. Every factory returns an autoreleased action.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Pool.h"
#include "engine/core/RefPtr.h"
#include "engine/time/Action.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Animation;
class Sprite;

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    // Lands exactly on the end point at t = 1, whatever the rounding of start + delta.
    void update(float t) override;

private:
    Vec2 end_;
};

// Toggles visibility `times` times over the duration; restores the visibility the node had
// when the blink started, at its end or when it is stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
};

// Shows the animation's frames on a Sprite target, `delayPerUnit` each, for its loop count,
// and keeps the last frame shown (unless the animation asks to restore the original).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<Animation> animation_;
    RefPtr<Ref> originalFrame_;
    Sprite* sprite_ = nullptr; // the target as a sprite, found once at the start, not every step
    int shownIndex_ = -1;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void execute() override;

private:
    std::function<void()> fn_;
};

// A call-back that receives the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void execute() override;

private:
    std::function<void(Node*)> fn_;
};

class Sequence : public ActionInterval {
public:
    template <class... A> static Sequence* create(A*... actions) {
        FiniteTimeAction* const list[] = {static_cast<FiniteTimeAction*>(actions)...};
        return createFrom(list, sizeof...(A));
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float) override {}
    const Action* partInStep() const override { return currentAction_; }

private:
    // The body of both factories: every shot makes one, so no list is built on the way.
    static Sequence* createFrom(FiniteTimeAction* const* actions, std::size_t count);
    // Makes actions_[index] the current one (none past the end).
    void enter(std::size_t index);

    // What a step reads comes first, in the cache line the action starts.
    bool finished_ = false;
    // actions_[current_], kept at hand: every frame's step starts from it; null past the end.
    FiniteTimeAction* currentAction_ = nullptr;
    std::vector<RefPtr<FiniteTimeAction>, pool::Allocator<RefPtr<FiniteTimeAction>>> actions_;
    std::size_t current_ = 0;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float) override {}
    const Action* partInStep() const override { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1, done_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    const Action* partInStep() const override { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace eng
