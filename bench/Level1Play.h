// What the first-level benchmarks share: a headless run (null renderer, fixed clock) opened on
// the first level from the home screen, the heavy moments of the level built through its own
// operations, and a small pilot that plays the whole level through input.
//
// The pilot keeps the hero invincible so that a run always reaches the end; it reads a few
// fields per frame, so its own cost stays far below a frame's.
#pragma once

#include "bench/BenchRun.h"
#include "level1/Enemy.h"
#include "level1/FirstPhaseController.h"
#include "level1/Hero.h"
#include "level1/PEBoss.h"
#include "level1/Prop.h"
#include "platform/HeadlessRun.h"
#include "level1/MyUILayer.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace level1bench {

using namespace benchrun;

// Design points in the 540 x 960 window.
constexpr eng::Vec2 kLevelOneButton{270, 305};
constexpr eng::Vec2 kNotebookClose{390, 760};
constexpr eng::Vec2 kWhistle{60, 160};
constexpr eng::Vec2 kHeroHome{270, 192};

inline Hero* heroOf(const FirstPhaseController* level) {
    return level ? dynamic_cast<Hero*>(level->getChildByTag(FirstPhaseController::kHeroTag))
                 : nullptr;
}

inline PEBoss* bossOf(const FirstPhaseController* level) {
    return level ? dynamic_cast<PEBoss*>(level->getChildByTag(FirstPhaseController::kBossTag))
                 : nullptr;
}

// Taps the level-one button and waits for the level's first frame; null if it never came.
inline FirstPhaseController* openFirstLevel(platform::HeadlessRun& run) {
    run.tap(kLevelOneButton);
    for (int i = 0; i < 10 && !FirstPhaseController::getshare(); ++i)
        run.step(1);
    return FirstPhaseController::getshare();
}

// Starts the level afresh and lets its timeline go on from `tick`: the next one-second step
// runs the event of tick + 1, exactly as the script reached it.
inline void restartAt(FirstPhaseController& level, int tick) {
    level.restart();
    level.resume();
    level.tick = tick;
}

// The full wall (tick 44) with the hero firing three bullets every 0.3 s; returns once the
// wall has risen. Its five rows are all on screen from about 6.4 s on, and the lowest row
// reaches the hero after about 12 s.
inline bool raiseWall(platform::HeadlessRun& run, FirstPhaseController& level) {
    restartAt(level, 43);
    if (Hero* hero = heroOf(&level))
        hero->shootModle = 3;
    return stepUntil(
        run, [&] { return level.phase == 4; }, 120);
}

// The PE boss (tick 76), the hero invincible under it firing pattern 3; returns once the boss
// has started its fans (about 18 s after it came).
inline bool bringBossToFans(platform::HeadlessRun& run, FirstPhaseController& level) {
    restartAt(level, 75);
    if (!stepUntil(
            run, [&] { return bossOf(&level) != nullptr; }, 120))
        return false;
    Hero* hero = heroOf(&level);
    if (!hero)
        return false;
    hero->shootModle = 3;
    hero->invincible = true; // the aimed shots would end the fight before the fans
    return stepUntil(
        run, [&] { return bossOf(&level) && bossOf(&level)->shootModle == 3; }, 30 * 60);
}

// Plays the first level from wherever it stands to the victory overlay: taps through the
// dialogues and the notebook, fetches the falling picture and the page, calls Rok father on
// the wall, and stays alive by being invincible.
class Pilot {
public:
    explicit Pilot(platform::HeadlessRun& run) : run_(run) {}

    // Decides, queues this frame's input and runs the frame; false once the level is won or
    // lost (nothing left to play).
    bool playFrame() {
        decide();
        run_.step(1);
        return !over();
    }

    bool won() const {
        const FirstPhaseController* level = FirstPhaseController::getshare();
        return level && level->phase >= 11 && level->isPaused();
    }
    bool over() const {
        const FirstPhaseController* level = FirstPhaseController::getshare();
        if (!level)
            return false;
        const Hero* hero = heroOf(level);
        return won() || !hero || hero->checkIsDead();
    }

    // Queues this frame's input without running the frame.
    void decide() {
        if (wait_ > 0) {
            --wait_;
            return;
        }
        FirstPhaseController* level = FirstPhaseController::getshare();
        if (!level) {
            tap(kLevelOneButton);
        } else if (eng::Director::getInstance()->isPaused()) {
            tap(kNotebookClose);
        } else if (level->isPaused()) {
            tap(kNeutralTap); // the next line of a dialogue
        } else if (Hero* hero = heroOf(level)) {
            hero->invincible = true;
            steer(*level, *hero);
        }
    }

private:
    void steer(FirstPhaseController& level, Hero& hero) {
        const MyUILayer* hud = MyUILayer::getShare();
        // Late in the wall, once its busiest stretch is over: only the whistle clears it.
        if (level.phase == 4 && level.tick >= 54 && hud && hud->getCallRokCount() > 0)
            return tap(kWhistle);
        eng::Vec2 wanted = kHeroHome;
        if (level.phase == 5) {
            if (const eng::Node* picture =
                    level.getChildByTag(FirstPhaseController::kNotebookPictureTag))
                wanted = picture->getPosition();
        } else if (level.phase == 7 && !level.propArray->empty()) {
            wanted = level.propArray->objectAtIndex(0)->getPosition();
        }
        dragHeroBy(wanted - hero.getHeroPosition());
    }

    void tap(eng::Vec2 at) {
        run_.tap(at);
        wait_ = 3; // let the tap land before acting again
    }

    void dragHeroBy(eng::Vec2 delta) { dragBy(run_, delta); }

    platform::HeadlessRun& run_;
    int wait_ = 0;
};

} // namespace level1bench
