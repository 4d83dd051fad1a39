// The tick timeline every level runs once a second: a table of events by tick, a table of
// rules by phase and the ticks at which phases hold, read by one short loop. The logic layers
// of play/PhaseController.h run it from their tables:
//
//   constexpr TickEvent<FirstPhaseController> kTickEvents[] = {{1, 0, nullptr, &kDialogueA}, ...};
//   constexpr PhaseRule<FirstPhaseController> kPhaseRules[] = {{kWallPhase, wallRule}, ...};
//   constexpr TickHold kHolds[] = {{kBossPhase, 78}};
#pragma once

#include <span>
#include <type_traits>

struct Script;

template <class Level> struct TickEvent {
    int tick;
    int phase; // the phase the tick enters; 0 keeps the current one
    void (*action)(Level&);
    const Script* dialogue; // played after the action, by the runner's `play`
};

template <class Level> struct PhaseRule {
    int phase;
    void (*rule)(Level&);
};

// The first event of `events` at `tick`, or null.
template <class Level>
constexpr const TickEvent<Level>* eventAt(std::span<const TickEvent<Level>> events, int tick) {
    for (const TickEvent<Level>& event : events)
        if (event.tick == tick)
            return &event;
    return nullptr;
}

// The tick of the first event that enters `phase`, or 0 when none does.
template <class Level>
constexpr int tickEntering(std::span<const TickEvent<Level>> events, int phase) {
    for (const TickEvent<Level>& event : events)
        if (event.phase == phase)
            return event.tick;
    return 0;
}

// Where a timeline keeps tick while `phase` waits for the player: each step raises it by one to
// a tick without an event, and the collision pass puts it back the next frame.
struct TickHold {
    int phase;
    int tick;
};

// The tick at which `phase` is held, or 0 when it is not.
constexpr int heldAt(std::span<const TickHold> holds, int phase) {
    for (const TickHold& hold : holds)
        if (hold.phase == phase)
            return hold.tick;
    return 0;
}

// A hold stays inside its phase and never steps onto an event.
template <class Level>
constexpr bool holdsStill(std::span<const TickEvent<Level>> events, const TickHold& hold) {
    return !eventAt(events, hold.tick + 1) && tickEntering(events, hold.phase) < hold.tick &&
           hold.tick + 1 < tickEntering(events, hold.phase + 1);
}

// One step at the tick already raised: the tick's event (its phase, its action, its dialogue),
// then each rule, in table order, whose phase is the level's phase when its turn comes; a rule
// that moves to another phase thus lets that phase's later rule run in the same step.
template <class Level>
void runTimeline(Level& level, int tick, int& phase,
                 std::span<const TickEvent<std::type_identity_t<Level>>> events,
                 std::span<const PhaseRule<std::type_identity_t<Level>>> rules,
                 void (*play)(Level&, const Script&)) {
    if (const TickEvent<Level>* event = eventAt(events, tick)) {
        if (event->phase)
            phase = event->phase;
        if (event->action)
            event->action(level);
        if (event->dialogue)
            play(level, *event->dialogue);
    }
    for (const PhaseRule<Level>& rule : rules)
        if (rule.phase == phase)
            rule.rule(level);
}
