// What the third-level benchmarks share: the level opened from the home screen in a headless
// run (null renderer, fixed clock), the software boss's heaviest stretch built through the
// level's own operations, and a small pilot that plays the whole level through input.
//
// The pilot keeps the hero invincible, at fire pattern 3 and with right bullets, so that a run
// always reaches the end; it reads a few fields per frame, so its own cost stays far below a
// frame's.
#pragma once

#include "bench/BenchRun.h"
#include "level3/Boss.h"
#include "level3/CopyBoss.h"
#include "level3/Hero3.h"
#include "level3/SoftwareBoss.h"
#include "level3/ThirdPhase.h"
#include "level3/ThirdPhaseController.h"

#include <cstdlib>

namespace level3bench {

using namespace benchrun;

constexpr eng::Vec2 kLevelThreeButton{270, 135};
constexpr eng::Vec2 kNotebookClose{390, 760};
constexpr float kShootingY = 130;

// Taps the level-three button and waits for the level's first frame; null if it never came.
inline ThirdPhaseController* openThirdLevel(platform::HeadlessRun& run) {
    srand48(11); // the third level never seeds: every run draws the same
    run.tap(kLevelThreeButton);
    for (int i = 0; i < 10 && !ThirdPhaseController::getshare(); ++i)
        run.step(1);
    return ThirdPhaseController::getshare();
}

// A hero who cannot lose: invincible, firing his four bullets, all of them right.
inline void keepHeroStrong(Hero3& hero) {
    hero.invincible = true;
    hero.setShootModle(3);
    hero.setBulletType(1);
}

// A fresh logic layer with the software boss's escorts at pattern 3 under the hero's pattern
// 3; body and escorts so tough that the stretch lasts. Null if it could not be built.
inline ThirdPhaseController* bringEscortsAtFours(platform::HeadlessRun& run) {
    ThirdPhase::getShare()->replaceController();
    ThirdPhaseController* level = ThirdPhaseController::getshare();
    level->currentPhase = 4;
    level->tick = 1; // the next step brings the boss
    if (!stepUntil(
            run, [&] { return level->softwareBoss != nullptr; }, 120))
        return nullptr;
    SoftwareBoss* boss = level->softwareBoss;
    boss->getEnemy()->setCurHP(80);
    if (!stepUntil(
            run, [&] { return boss->stage == 4; }, 10))
        return nullptr;
    boss->getEnemy()->setCurHP(1 << 24);
    for (Boss* escort : *level->getBossArray())
        escort->getEnemy()->setCurHP(1 << 24);
    if (Hero3* hero = level->hero())
        keepHeroStrong(*hero);
    return level;
}

// Plays the third level from wherever it stands to the victory overlay: taps through the
// dialogues and the notebook, keeps under the bosses and calls Rok father on the escorts.
class Pilot {
public:
    explicit Pilot(platform::HeadlessRun& run) : run_(run) {}

    // Decides, queues this frame's input and runs the frame; false once the level is won.
    bool playFrame() {
        if (!seeded_) {
            srand48(11); // the third level never seeds: every run draws the same
            seeded_ = true;
        }
        decide();
        run_.step(1);
        return !won();
    }

    bool won() const {
        const ThirdPhaseController* level = ThirdPhaseController::getshare();
        return level && level->currentPhase == 50 && level->tick >= 2 && level->isPaused();
    }

    void decide() {
        if (wait_ > 0) {
            --wait_;
            return;
        }
        ThirdPhaseController* level = ThirdPhaseController::getshare();
        if (!level) {
            tap(kLevelThreeButton);
        } else if (eng::Director::getInstance()->isPaused()) {
            tap(kNotebookClose);
        } else if (level->isPaused()) {
            tap(kNeutralTap); // the next line of a dialogue
        } else if (Hero3* hero = level->hero()) {
            keepHeroStrong(*hero);
            steer(*level, *hero);
        }
    }

private:
    void steer(ThirdPhaseController& level, Hero3& hero) {
        float x = hero.getHeroPosition().x;
        if (level.softwareBoss && level.softwareBoss->isDead && !level.getBossArray()->empty())
            return tap({60, 160}); // the whistle: the escorts are all that is left
        if (level.copyBoss && !level.copyBoss->isDead)
            x = level.copyBoss->getBossPosition().x;
        else if (level.softwareBoss && !level.softwareBoss->isDead)
            x = level.softwareBoss->getBossPosition().x;
        else if (!level.getBossArray()->empty())
            x = level.getBossArray()->objectAtIndex(0)->getBossPosition().x;
        dragBy(run_, eng::Vec2{x, kShootingY} - hero.getHeroPosition());
    }

    void tap(eng::Vec2 at) {
        run_.tap(at);
        wait_ = 3;
    }

    platform::HeadlessRun& run_;
    int wait_ = 0;
    bool seeded_ = false;
};

} // namespace level3bench
