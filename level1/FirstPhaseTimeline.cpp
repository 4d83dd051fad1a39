// The first level's script, second by second: what each tick brings and what each phase waits
// for. controlCenter raises tick, runs the event of that tick, then the rule of the phase.
#include "level1/Enemy.h"
#include "level1/FirstPhase.h"
#include "level1/FirstPhaseController.h"
#include "level1/FirstPhaseScripts.h"
#include "level1/PEBoss.h"
#include "level1/Prop.h"
#include "story/Plot.h"
#include "ui/MyUILayer.h"
#include "ui/WinUI.h"

#include <cstdint>
#include <cstdlib>

namespace {

using Step = void (*)(FirstPhaseController&);

constexpr int kPlotZ = 20;
constexpr int kPlayZ = 2;
constexpr int kWinUIZ = 30;
constexpr float kWaveEverySeconds = 3.0f;

void showDialogue(FirstPhaseController& level, const Script& dialogue) {
    auto* script = new PlotScript;
    for (std::size_t i = 0; i < dialogue.count; ++i) {
        const ScriptLine& line = dialogue.lines[i];
        script->push_back(new PlotItem(line.speaker, line.portrait, line.text));
    }
    FirstPhase::getShare()->addChild(Plot::creatPlot(script), kPlotZ);
    level.pause();
}

void startFirstWave(FirstPhaseController& level) {
    // Seeded from the wall clock in milliseconds, wrapped to 32 bits.
    const eng::WallTime now = eng::WallClock::now();
    const std::uint32_t seed = static_cast<std::uint32_t>(now.seconds) * 1000u +
                               static_cast<std::uint32_t>(now.microseconds) / 1000u;
    srand48(static_cast<std::int32_t>(seed));
    level.enemyToClear = 8;
    level.schedule(&FirstPhaseController::creatEnemyOfPhaseTwo, kWaveEverySeconds);
}

void raiseWall(FirstPhaseController& level) {
    // NOTE: fewer than the wall's 35; only its first three rows leave below the bottom edge.
    level.enemyToClear = 25;
    creatFullScreenEnemy(&level, level.enemyArray);
    if (MyUILayer* hud = MyUILayer::getShare())
        hud->addCallRokCount();
}

void dropNotebookPicture(FirstPhaseController& level) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Enemies still on screen fly on, but no longer collide.
    level.enemyArray->removeAllObjects();
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName("pemnote.png");
    picture->setPosition(win.width / 2, win.height);
    picture->runAction(eng::MoveBy::create(4.0f, {0, -win.height / 2}));
    level.addChild(picture, kPlayZ, FirstPhaseController::kNotebookPictureTag);
}

void sendPageCarrier(FirstPhaseController& level) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    level.enemyToClear = 1;
    Enemy* carrier = Enemy::creatEnemy("haspemnote.png", 15);
    carrier->setPosition(0, win.height / 2);
    // NOTE: the carrier's path ends at the centre, where it vanishes but must still be destroyed.
    carrier->moveEnemy(eng::MoveBy::create(5.0f, {win.width / 2, 0}));
    level.addChild(carrier, kPlayZ);
    level.enemyArray->addObject(carrier);
    // Step past 71 so that the phase rule's hold does not send the carrier again.
    level.tick += 1;
}

void bringBoss(FirstPhaseController& level) {
    PEBoss* boss = PEBoss::create();
    level.addChild(boss, kPlayZ, FirstPhaseController::kBossTag);
    boss->startMove();
}

void winLevel(FirstPhaseController& level) {
    if (MyUILayer* hud = MyUILayer::getShare())
        hud->showResult(WinUI::create(), kWinUIZ);
    level.pause();
}

struct TickEvent {
    int tick;
    int phase; // the phase the tick enters; 0 keeps the current one
    Step action;
    const Script* dialogue; // shown after the action, pausing the level
};
constexpr TickEvent kTickEvents[] = {
    {1, 0, nullptr, &kDialogueA},          {2, 2, startFirstWave, nullptr},
    {43, 3, nullptr, &kDialogueB},         {44, 4, raiseWall, nullptr},
    {64, 5, dropNotebookPicture, nullptr}, {70, 6, nullptr, &kDialogueC},
    {71, 7, sendPageCarrier, nullptr},     {75, 8, nullptr, &kDialogueD},
    {76, 9, bringBoss, nullptr},           {80, 10, nullptr, &kDialogueE},
    {81, 11, winLevel, nullptr},
};

void firstWaveRule(FirstPhaseController& level) {
    if (level.tick == 28)
        level.unschedule(&FirstPhaseController::creatEnemyOfPhaseTwo);
    if (level.tick == 10)
        level.addPropIntoGame(1);
    if (level.tick >= 29 && level.enemyToClear <= 0)
        level.tick = 42;
}

void wallRule(FirstPhaseController& level) {
    if (level.tick >= 45 && level.enemyToClear <= 0)
        level.tick = 63;
}

void pageHuntRule(FirstPhaseController& level) {
    // enemyToClear 10 marks the page as being out on the field.
    if (level.enemyToClear <= 0) {
        addPemNoteIntoGame(&level, level.propArray);
        level.enemyToClear = 10;
    } else if (level.enemyToClear == 10 && level.propArray->empty()) {
        level.tick = 74;
        level.enemyToClear = 0;
    } else {
        level.tick -= 1;
    }
}

struct PhaseRule {
    int phase;
    Step rule;
};
constexpr PhaseRule kPhaseRules[] = {
    {2, firstWaveRule},
    {4, wallRule},
    {7, pageHuntRule},
};

} // namespace

void FirstPhaseController::controlCenter(float) {
    tick += 1;
    for (const TickEvent& event : kTickEvents) {
        if (event.tick != tick)
            continue;
        if (event.phase)
            phase = event.phase;
        if (event.action)
            event.action(*this);
        if (event.dialogue)
            showDialogue(*this, *event.dialogue);
        break;
    }
    for (const PhaseRule& rule : kPhaseRules) {
        if (rule.phase == phase) {
            rule.rule(*this);
            break;
        }
    }
}
