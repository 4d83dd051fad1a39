// What the second-level benchmarks share: the level opened from the home screen, a stage
// entered at once through the level's own fields, the CET-4 order broken, and a small pilot
// that plays the whole level through input.
//
// The pilot keeps the hero unreachable so that a run always reaches the end, and stands under
// whatever should be shot; it reads a few fields per frame, so its own cost stays far below a
// frame's.
#pragma once

#include "bench/BenchRun.h"
#include "level2/CET4EnemyLayer.h"
#include "level2/CET6EnemyLayer.h"
#include "level2/GhostEnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/Isprite.h"
#include "level2/OpCourseEnemyLayer.h"
#include "level2/SecondLevel.h"

namespace level2bench {

using namespace benchrun;

constexpr eng::Vec2 kLevelTwoButton{270, 220};
constexpr eng::Vec2 kNotebookClose{390, 760};
constexpr float kShootingY = 150;

inline SecondLevel* runningLevel() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    for (eng::Node* child : scene ? scene->getChildren() : std::vector<eng::Node*>{})
        if (auto* level = dynamic_cast<SecondLevel*>(child))
            return level;
    return nullptr;
}

// The second level never seeds the generator: a benchmark does, so that every run draws the
// same and two builds are compared on the same work.
inline void seedDraws() {
    srand48(11);
}

// Taps the level-two button and waits for the level's first frame; null if it never came.
inline SecondLevel* openSecondLevel(platform::HeadlessRun& run) {
    seedDraws();
    run.tap(kLevelTwoButton);
    stepUntil(
        run, [] { return runningLevel() != nullptr; }, 10);
    return runningLevel();
}

// Starts the level afresh and lets stage `n` begin at the next tick, without its dialogue.
inline bool enterStage(platform::HeadlessRun& run, SecondLevel& level, int n) {
    level.restart();
    level.plotPending = false;
    level.stage = n;
    return stepUntil(
        run, [&] { return level.stageRunning == 1; }, 20);
}

// The CET-4 exam with its order broken: the second guard shot down first, the five others
// firing rings of 18 every 2 s at an unreachable hero firing his four-bullet pattern.
inline CET4EnemyLayer* breakCet4Order(platform::HeadlessRun& run, SecondLevel& level) {
    if (!enterStage(run, level, 5))
        return nullptr;
    auto* cet4 = dynamic_cast<CET4EnemyLayer*>(level.getChildByTag(SecondLevel::kCET4Tag));
    if (!cet4)
        return nullptr;
    for (Isprite* guard : cet4->getEnemyArray()->snapshot())
        if (guard->getKind() == CET4EnemyLayer::kFirstGuard + 1) {
            cet4->getEnemyArray()->removeObject(guard);
            cet4->killEnemy(guard);
        }
    Isprite* hero = level.getHeroLayer()->getHero();
    hero->getUnReachable();
    hero->setFireKind(4);
    hero->setPosition(270, kShootingY);
    const bool broken = stepUntil(
        run, [&] { return cet4->getOrderBroken(); }, 60);
    return broken ? cet4 : nullptr;
}

// Plays the second level from wherever it stands to the victory overlay.
class Pilot {
public:
    explicit Pilot(platform::HeadlessRun& run) : run_(run) { seedDraws(); }

    // Decides, queues this frame's input and runs the frame; false once the level is won.
    bool playFrame() {
        decide();
        run_.step(1);
        return !won();
    }
    bool won() const {
        const SecondLevel* level = runningLevel();
        return level && level->victoryShown();
    }

private:
    void decide() {
        if (wait_ > 0) {
            --wait_;
            return;
        }
        SecondLevel* level = runningLevel();
        if (!level)
            return tap(kLevelTwoButton);
        if (eng::Director::getInstance()->isPaused())
            return tap(kNotebookClose);
        if (level->isPaused())
            return tap(kNeutralTap); // the next line of a dialogue
        Isprite* hero = level->getHeroLayer()->getHero();
        if (level->stage < 6)
            hero->getUnReachable();
        if (const eng::Node* target = targetOf(*level))
            dragBy(run_, eng::Vec2{target->getPositionX(), shootingY(*level, *target)} -
                             hero->getPosition());
    }

    static float shootingY(const SecondLevel& level, const eng::Node& target) {
        // Bullets fly up: the ghost is shot from below wherever it is.
        return level.stage == 4 ? std::max(target.getPositionY() - 200, 40.0f) : kShootingY;
    }

    static const eng::Node* targetOf(SecondLevel& level) {
        auto lowest = [](EnemyLayer* layer, int kind) -> const Isprite* {
            const Isprite* pick = nullptr;
            for (Isprite* enemy : *layer->getEnemyArray())
                if (!enemy->isDead() && (kind < 0 || enemy->getKind() == kind) &&
                    enemy->getPositionY() > kShootingY + 60 &&
                    (!pick || enemy->getPositionY() < pick->getPositionY()))
                    pick = enemy;
            return pick;
        };
        if (auto* op =
                dynamic_cast<OpCourseEnemyLayer*>(level.getChildByTag(SecondLevel::kOpCourseTag)))
            return lowest(op, OpCourseEnemyLayer::kHurter);
        if (level.stage == 4)
            if (auto* ghost =
                    dynamic_cast<GhostEnemyLayer*>(level.getChildByTag(SecondLevel::kGhostTag)))
                return ghost->getGhost();
        if (level.stage == 5)
            if (auto* cet4 =
                    dynamic_cast<CET4EnemyLayer*>(level.getChildByTag(SecondLevel::kCET4Tag))) {
                const Isprite* next = nullptr;
                for (Isprite* guard : *cet4->getEnemyArray())
                    if (!next || guard->getKind() < next->getKind())
                        next = guard;
                return next;
            }
        if (level.stage == 6)
            if (auto* cet6 =
                    dynamic_cast<CET6EnemyLayer*>(level.getChildByTag(SecondLevel::kCET6Tag)))
                return cet6->getBoss();
        return lowest(level.getDefaultEnemyLayer(), -1);
    }

    void tap(eng::Vec2 at) {
        run_.tap(at);
        wait_ = 3; // let the tap land before acting again
    }

    platform::HeadlessRun& run_;
    int wait_ = 0;
};

} // namespace level2bench
