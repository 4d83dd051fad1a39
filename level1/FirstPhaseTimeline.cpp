// The first level's script, second by second: what each tick brings and what each phase waits
// for. controlCenter raises tick, runs the event of that tick, then the rule of the phase.
#include "level1/Enemy.h"
#include "level1/FirstPhase.h"
#include "level1/FirstPhaseController.h"
#include "level1/FirstPhaseScripts.h"
#include "level1/MyUILayer.h"
#include "level1/PEBoss.h"
#include "level1/Prop.h"
#include "level1/WinUI.h"
#include "play/Timeline.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kPlayZ = 2;
constexpr int kWinUIZ = 30;
constexpr float kWaveEverySeconds = 3.0f;

void playScript(FirstPhaseController& level, const Script& dialogue) {
    showDialogue(FirstPhase::getShare(), &level, dialogue);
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
    PEBoss* boss = PEBoss::create(level);
    level.addChild(boss, kPlayZ, FirstPhaseController::kBossTag);
    boss->startMove();
}

void winLevel(FirstPhaseController& level) {
    level.freezeUnder(WinUI::create(), kWinUIZ);
}

constexpr TickEvent<FirstPhaseController> kTickEvents[] = {
    {1, 0, nullptr, &kDialogueA},
    {2, FirstPhaseController::kFirstWavePhase, startFirstWave, nullptr},
    {43, FirstPhaseController::kWhistleDialoguePhase, nullptr, &kDialogueB},
    {44, FirstPhaseController::kWallPhase, raiseWall, nullptr},
    {64, FirstPhaseController::kNotebookPicturePhase, dropNotebookPicture, nullptr},
    {70, FirstPhaseController::kNotebookDialoguePhase, nullptr, &kDialogueC},
    {71, FirstPhaseController::kPageHuntPhase, sendPageCarrier, nullptr},
    {75, FirstPhaseController::kBossDialoguePhase, nullptr, &kDialogueD},
    {76, FirstPhaseController::kBossPhase, bringBoss, nullptr},
    {80, FirstPhaseController::kEndingDialoguePhase, nullptr, &kDialogueE},
    {81, FirstPhaseController::kWonPhase, winLevel, nullptr},
};

// Where the collision pass keeps tick while a phase waits for the hero.
constexpr TickHold kHolds[] = {
    {FirstPhaseController::kNotebookPicturePhase, 67},
    {FirstPhaseController::kBossPhase, 78},
};
static_assert(holdsStill<FirstPhaseController>(kTickEvents, kHolds[0]) &&
              holdsStill<FirstPhaseController>(kTickEvents, kHolds[1]));

// The ticks at which the rules of the first wave and of the wall act.
constexpr int kUpgradeTick = 10;        // the first wave's bullet upgrade falls
constexpr int kFirstWaveEndTick = 28;   // its last enemy has come
constexpr int kFirstWaveClearFrom = 29; // from then on a cleared wave moves on
constexpr int kWallClearFrom = 45;      // likewise for the wall
// enemyToClear in the page hunt while the page is out on the field.
constexpr int kPageOut = 10;

void firstWaveRule(FirstPhaseController& level) {
    if (level.tick == kFirstWaveEndTick)
        level.unschedule(&FirstPhaseController::creatEnemyOfPhaseTwo);
    if (level.tick == kUpgradeTick)
        level.addPropIntoGame(Prop::kBulletUpgrade);
    if (level.tick >= kFirstWaveClearFrom && level.enemyToClear <= 0)
        level.tick = FirstPhaseController::tickBefore(FirstPhaseController::kWhistleDialoguePhase);
}

void wallRule(FirstPhaseController& level) {
    if (level.tick >= kWallClearFrom && level.enemyToClear <= 0)
        level.tick = FirstPhaseController::tickBefore(FirstPhaseController::kNotebookPicturePhase);
}

void pageHuntRule(FirstPhaseController& level) {
    if (level.enemyToClear <= 0) {
        addPemNoteIntoGame(&level, level.propArray);
        level.enemyToClear = kPageOut;
    } else if (level.enemyToClear == kPageOut && level.propArray->empty()) {
        level.tick = FirstPhaseController::tickBefore(FirstPhaseController::kBossDialoguePhase);
        level.enemyToClear = 0;
    } else {
        level.tick -= 1;
    }
}

constexpr PhaseRule<FirstPhaseController> kPhaseRules[] = {
    {FirstPhaseController::kFirstWavePhase, firstWaveRule},
    {FirstPhaseController::kWallPhase, wallRule},
    {FirstPhaseController::kPageHuntPhase, pageHuntRule},
};

} // namespace

const PhaseScript<FirstPhaseController> FirstPhaseController::kScript = {
    &FirstPhaseController::phase, kTickEvents, kPhaseRules, kHolds, playScript};
