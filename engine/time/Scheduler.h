// Scheduler: the timers of every node, counted in whole frames of the fixed 1/60 s step so
// that nothing drifts: a 1.0 s timer fires every 60th frame, 0.3 s every 18th, 0 every frame.
//
// Order: nodes in the order they first scheduled anything; one node's timers in the order they
// were scheduled; the update() of nodes that asked for one comes before all timers. A timer
// added during frame N first counts in frame N + 1. A timer whose node is paused, or not in the
// running scene, does not count. Adding and removing timers, nodes and whole scenes from inside
// a timer is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    static constexpr double kStep = 1.0 / 60.0;

    Scheduler();
    ~Scheduler();

    // Frames for an interval in seconds: 0 for 0, otherwise at least 1.
    static std::uint32_t framesFor(double seconds);

    void schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                  float interval, unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    // The node just became active again (entered the running scene, or resumed) during
    // `frame`: its timers and update count again from frame + 1.
    void rearm(const Node* target, std::uint64_t frame);
    // The node stopped counting (left the running scene, or was paused): its timers wait for
    // rearm(). Called on every such change, so that the tick need not ask the node.
    void halt(const Node* target);

    // One frame: the updates, then the timers. `dt` goes to update(); a timer gets its
    // interval's time.
    void tick(std::uint64_t frame, float dt);
    // Forgets every timer and update (Director::reset).
    void clear();

    std::size_t timerCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
