// PhaseController: the skeleton of the first and third levels' logic layers (tag 1 of their
// roots). A level runs on two timers of the layer: the timeline every second (controlCenter),
// which raises `tick` and reads the level's tables (play/Timeline.h), and the collision pass
// every frame (checkCollision), which runs the pass of the phase the level is in. Both rewrite
// `tick` to hold the timeline while the player must act. A defeat or a victory shows its
// overlay and freezes the layer.
//
// A level states its tables and its differences, in the files where they belong:
//
//   class ThirdPhaseController : public PhaseController<ThirdPhaseController> {
//       static const PhaseScript<ThirdPhaseController> kScript;     // its timeline
//       static const PhasePasses<ThirdPhaseController> kPasses;     // its collision passes
//       void placeOverlay(eng::Node* overlay, int z) override;     // where overlays go
//   };
#pragma once

#include "engine/Engine.h"
#include "play/Timeline.h"

#include <span>

// What a level's timeline reads: the phase counter it moves, its tables and its holds, and how
// it plays a dialogue.
template <class Level> struct PhaseScript {
    int Level::*phase;
    std::span<const TickEvent<Level>> events;
    std::span<const PhaseRule<Level>> rules;
    std::span<const TickHold> holds;
    void (*play)(Level&, const Script&);
};

// The collision pass of each phase that has its own (null: nothing collides there); every
// other phase runs `otherwise`.
template <class Level> struct PhasePass {
    int phase;
    void (Level::*pass)();
};
template <class Level> struct PhasePasses {
    std::span<const PhasePass<Level>> byPhase;
    void (Level::*otherwise)();
};

template <class Level> class PhaseController : public eng::Layer {
public:
    static constexpr int kHeroTag = 1;
    static constexpr float kStepSeconds = 1.0f;

    // One step of the timeline: tick raised, the level's look before the tables (beforeStep),
    // then the tick's event and the rules of the phase.
    void controlCenter(float) {
        tick += 1;
        Level& level = self();
        beforeStep();
        runTimeline(level, tick, level.*Level::kScript.phase, Level::kScript.events,
                    Level::kScript.rules, Level::kScript.play);
    }

    // The pass of the phase the level is in.
    void checkCollision(float) {
        Level& level = self();
        const int now = level.*Level::kScript.phase;
        for (const PhasePass<Level>& entry : Level::kPasses.byPhase) {
            if (entry.phase == now) {
                if (entry.pass)
                    (level.*entry.pass)();
                return;
            }
        }
        (level.*Level::kPasses.otherwise)();
    }

    // Where tick is held while `phase` waits for the hero (0 for phases that do not wait).
    static int holdTick(int phase) { return heldAt(Level::kScript.holds, phase); }
    // The tick after which the next step enters `phase`.
    static int tickBefore(int phase) {
        return tickEntering<Level>(Level::kScript.events, phase) - 1;
    }

    // A defeat or a victory: its overlay where the level shows them, and the logic freezes.
    void freezeUnder(eng::Node* overlay, int z) {
        placeOverlay(overlay, z);
        pause();
    }

    // The timeline's counter: 0 after creation and restart, raised first thing in every step;
    // the timeline and the collision pass rewrite it to hold or skip ahead.
    int tick = 0;

protected:
    // Of one node the timers fire in the order they were scheduled: each level has its own.
    enum class FirstTimer { Timeline, Collision };
    void startTimers(FirstTimer first) {
        if (first == FirstTimer::Timeline)
            schedule(&PhaseController::controlCenter, kStepSeconds);
        schedule(&PhaseController::checkCollision, 0);
        if (first == FirstTimer::Collision)
            schedule(&PhaseController::controlCenter, kStepSeconds);
    }

    virtual void beforeStep() {}
    virtual void placeOverlay(eng::Node* overlay, int z) = 0;

private:
    Level& self() { return static_cast<Level&>(*this); }
};
