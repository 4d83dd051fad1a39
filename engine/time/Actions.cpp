// The concrete actions. Interval actions compute their state from t alone (start + delta * t),
// so they stay linear and land exactly on their end values at t = 1.
#include "engine/time/Actions.h"

#include "engine/assets/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace eng {

namespace {

// A new action of ours, autoreleased: each factory fills in its fields and returns it.
template <class T> T* make() {
    auto* action = new T();
    action->autorelease();
    return action;
}

} // namespace

// --- moves ------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = make<MoveBy>();
    // A negative duration counts as 0, so the first step goes straight to t = 1 and the full
    // delta.
    action->initWithDuration(duration);
    action->delta_ = delta;
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated move goes on from where the last loop ended. Every update
    // sets the position from this value, so position changes made elsewhere during the move are
    // overwritten.
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    target_->setPosition(t >= 1 ? start_ + delta_ : start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = make<MoveTo>();
    action->initWithDuration(duration);
    action->end_ = position;
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The base must have recorded start_ first. From (10, 0) to (110, 0) the delta is (100, 0),
    // and t = 0.25 gives (35, 0).
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    // Sets the stored end itself, since start + (end - start) can differ from it by float
    // rounding.
    if (t >= 1)
        target_->setPosition(end_);
    else
        MoveBy::update(t);
}

// --- blink and fades --------------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
    auto* action = make<Blink>();
    action->initWithDuration(duration);
    // At least one slice, so that update always has one to divide into halves.
    action->times_ = std::max(1, times);
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each of the `times` slices is hidden for its first half and shown for its second, the
    // ends of the halves included (with a hair of slack for float time).
    const double x = static_cast<double>(t) * times_;
    // With times_ = 2, t = 0.25 gives x = 0.5 and within = 0.5, hidden; t = 0.3 gives 0.6, shown;
    // t = 0.55 gives x = 1.1 and within = 0.1, hidden again in the second slice.
    const double within = x - std::ceil(x - 1e-4) + 1; // (0, 1] inside the current slice
    target_->setVisible(within > 0.5 + 1e-4);
}

// Ending in a hidden half must not leave the node hidden, so the visibility found at the start is
// put back.
void Blink::stop() {
    if (target_)
        target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = make<FadeTo>();
    action->initWithDuration(duration);
    action->to_ = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // From 255 to 0 at t = 0.5 the value is 127.5, which lround takes to 128. The clamp keeps the
    // narrowing to eight bits in range.
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

// Fades from the opacity the node has at the start, not from 0: on a fully opaque node nothing
// changes.
FadeIn* FadeIn::create(float duration) {
    auto* action = make<FadeIn>();
    action->initWithDuration(duration);
    action->to_ = 255;
    return action;
}

FadeOut* FadeOut::create(float duration) {
    auto* action = make<FadeOut>();
    action->initWithDuration(duration);
    action->to_ = 0;
    return action;
}

DelayTime* DelayTime::create(float duration) {
    auto* action = make<DelayTime>();
    action->initWithDuration(duration);
    return action;
}

// --- frame animation --------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    auto* action = make<Animate>();
    // A null animation gives duration 0, and update then leaves the sprite alone.
    action->initWithDuration(animation ? animation->getDuration() : 0);
    action->animation_ = animation;
    return action;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update after each start sets its frame.
    shownIndex_ = -1;
    // Cast once here rather than on every update. On a node that is not a sprite the action still
    // runs its time but shows nothing.
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
}

void Animate::update(float t) {
    Sprite* sprite = target_ ? sprite_ : nullptr;
    if (!sprite || !animation_ || animation_->getFrames().empty())
        return;
    const auto& frames = animation_->getFrames();
    const long count = static_cast<long>(frames.size());
    // Frames over all loops: 4 frames in 2 loops make 8 units, and t = 0.625 falls in unit 5,
    // which is frame 1 of the second loop.
    const long units = count * std::max(1u, animation_->getLoops());
    long index = count - 1; // the end keeps the last frame
    if (t < 1) {
        // A hair of slack so that a frame due exactly now is not shown one step late.
        const long unit = static_cast<long>(std::floor(static_cast<double>(t) * units + 1e-4));
        // The slack can lift the unit to `units` just before the end; without the min, the modulo
        // would flash frame 0.
        index = std::min(unit, units - 1) % count;
    }
    if (index != shownIndex_) {
        shownIndex_ = static_cast<int>(index);
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
    }
}

void Animate::stop() {
    Sprite* sprite = target_ ? sprite_ : nullptr;
    if (sprite && animation_ && animation_->getRestoreOriginalFrame() && originalFrame_)
        sprite->setSpriteFrame(static_cast<SpriteFrame*>(originalFrame_.get()));
    ActionInterval::stop();
}

// --- call-backs -------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* action = make<CallFunc>();
    action->fn_ = std::move(fn);
    return action;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw.
    if (fn_)
        fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* action = make<CallFuncN>();
    action->fn_ = std::move(fn);
    return action;
}

void CallFuncN::execute() {
    if (fn_)
        fn_(target_);
}

// --- sequence and repeats ---------------------------------------------------------------

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    return createFrom(actions.data(), actions.size());
}

Sequence* Sequence::createFrom(FiniteTimeAction* const* actions, std::size_t count) {
    auto* sequence = make<Sequence>();
    sequence->actions_.reserve(count);
    float total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Null entries are dropped, so the parts that remain stay contiguous for enter().
        if (!actions[i])
            continue;
        sequence->actions_.emplace_back(actions[i]);
        total += actions[i]->getDuration();
    }
    sequence->initWithDuration(total);
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_ = false;
    enter(0);
    if (currentAction_)
        currentAction_->startWithTarget(target);
}

// Keeps index and cached pointer in step. An index past the end gives null, which ends the loop in
// step().
void Sequence::enter(std::size_t index) {
    current_ = index;
    currentAction_ = index < actions_.size() ? actions_[index].get() : nullptr;
}

// One step may cross several parts. With a 0.25 s move, a call-back and another move at dt = 0.1,
// the third step leaves 0.05 over; the call-back passes all of it on, and the second move starts
// with 0.05.
void Sequence::step(float dt) {
    firstStep_ = false;
    float remaining = dt;
    while (!finished_ && currentAction_) {
        FiniteTimeAction* action = currentAction_;
        action->step(remaining);
        if (finished_)
            return; // a call-back stopped this sequence (say, by removing its target)
        if (!action->isDone())
            return;
        remaining = action->leftoverOf(remaining);
        // Stopped before the next part starts, because stop() may restore a frame or visibility
        // which that part then reads as its starting state.
        action->stop();
        enter(current_ + 1);
        if (currentAction_)
            currentAction_->startWithTarget(target_);
    }
    finished_ = true;
    overshoot_ = remaining;
}

// step() does not advance elapsed_, so the base's test on time cannot be used here.
bool Sequence::isDone() const {
    return finished_;
}

// Finished parts were already stopped by step(), so only an open one is stopped here. Setting
// finished_ also tells a step() still on the stack to return.
void Sequence::stop() {
    if (!finished_ && currentAction_)
        currentAction_->stop();
    finished_ = true;
    ActionInterval::stop();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = make<Repeat>();
    repeat->inner_ = action;
    repeat->times_ = times;
    // The same inner action is restarted for each loop, so the total is its duration times the
    // count.
    repeat->initWithDuration(action ? action->getDuration() * static_cast<float>(times) : 0);
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (inner_ && times_ > 0)
        inner_->startWithTarget(target);
}

void Repeat::step(float dt) {
    firstStep_ = false;
    if (!inner_ || done_ >= times_) {
        done_ = times_;
        return;
    }
    float remaining = dt;
    // An inner move of 0.1 s with times_ = 3 and dt = 0.25 ends two loops in one step and enters
    // the third with 0.05. An instant inner action runs all its loops in a single step.
    while (done_ < times_) {
        inner_->step(remaining);
        if (done_ >= times_)
            return; // stopped from inside
        if (!inner_->isDone())
            return;
        remaining = inner_->leftoverOf(remaining);
        inner_->stop();
        if (++done_ < times_)
            inner_->startWithTarget(target_);
    }
    overshoot_ = remaining;
}

bool Repeat::isDone() const {
    return !firstStep_ && done_ >= times_;
}

void Repeat::stop() {
    if (inner_ && done_ < times_)
        inner_->stop();
    // Marks the count as reached, which a step() in progress checks after its inner call.
    done_ = times_;
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = make<RepeatForever>();
    repeat->inner_ = action;
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_)
        inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!inner_)
        return;
    inner_->step(dt);
    // Restart as often as the step covers; a loop of no duration restarts once per frame.
    while (inner_ && inner_->isDone()) {
        // Read before the restart, which resets the overshoot to 0.
        const float left = inner_->getOvershoot();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A loop of no duration is done after every step, so carrying on would never leave this
        // while.
        if (inner_->getDuration() <= 0 || left <= 0)
            break;
        // A 0.1 s loop at dt = 0.25 leaves 0.15, then 0.05, and stays open in its third round.
        inner_->step(left);
    }
}

void RepeatForever::stop() {
    if (inner_)
        inner_->stop();
    Action::stop();
}

} // namespace eng
