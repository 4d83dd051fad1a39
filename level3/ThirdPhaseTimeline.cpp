// The third level's script, second by second. controlCenter raises tick, checks the hero, then
// runs the rule of each phase in turn, each reading currentPhase as the rules before it left
// it: a rule that moves on lets the next phase's rule run in the same step.
//
// Phases: 1 opening and first wave, 2 copy boss, 3 second wave, 4 software boss, 5 waiting for
// the software boss to end the fight, 50 ending, 100 defeat.
#include "level3/CopyBoss.h"
#include "level3/Hero3.h"
#include "level3/SoftwareBoss.h"
#include "level3/ThirdPhase.h"
#include "level3/ThirdPhaseController.h"
#include "level3/ThirdPhaseScripts.h"
#include "level3/ThirdPhaseTables.h"
#include "level3/WinUI3.h"
#include "play/Sounds.h"
#include "play/Timeline.h"
#include "story/Script.h"

#include <cstddef>

namespace {

using Timer = void (ThirdPhaseController::*)(float);

constexpr int kOverlayZ = 30;
constexpr int kPlayZ = 2;
constexpr int kDefeatPhase = 100;
constexpr int kEndingPhase = 50;
// A phase left for the next starts it ten steps before its tick 1.
constexpr int kNextPhaseTick = -10;

void dialogue(ThirdPhaseController& level, const Script& script) {
    showDialogue(ThirdPhase::getShare(), &level, script);
}

// A wave of generic bosses: its timers bring them while waveBossLeft counts down from the
// wave's size; the page boss comes only if the field is thin while exactly pageAt are left.
struct WaveTimer {
    Timer fn;
    float interval;
};
struct Wave {
    int phase;
    const Script* script;
    int size;
    int pageAt;
    const BossInstance* pageBoss;
    WaveTimer timers[2]; // started and stopped in this order; a null fn ends the list
    int next;
    int nextSize;
};
constexpr std::size_t kMostOnFieldForPage = 2;
constexpr Wave kWaves[] = {
    {1,
     &kThirdScript1,
     9,
     2,
     &kFirstPageBoss,
     {{&ThirdPhaseController::createBoss, 4.0f}, {nullptr, 0}},
     2,
     20},
    {3,
     &kThirdScript3,
     20,
     5,
     &kSecondPageBoss,
     {{&ThirdPhaseController::createBoss2, 4.0f}, {&ThirdPhaseController::createBoss, 7.0f}},
     4,
     9},
};

void waveRule(ThirdPhaseController& level, const Wave& wave) {
    if (level.tick == 1) {
        dialogue(level, *wave.script);
        return;
    }
    if (level.waveBossLeft == wave.size)
        for (const WaveTimer& timer : wave.timers)
            if (timer.fn)
                level.schedule(timer.fn, timer.interval);
    if (level.waveBossLeft == wave.pageAt && level.bossArray->count() <= kMostOnFieldForPage)
        level.bringBoss(*wave.pageBoss);
    if (level.waveBossLeft == 0) {
        for (const WaveTimer& timer : wave.timers)
            if (timer.fn)
                level.unschedule(timer.fn);
        level.currentPhase = wave.next;
        level.tick = kNextPhaseTick;
        level.waveBossLeft = wave.nextSize;
    }
}

// A fight with one big boss: the dialogue at tick 1, the boss at tick 2, then items on a
// 25-step cycle until the boss's body dies.
struct ItemDrop {
    int tick;
    int item;
};
constexpr int kCycleEnd = 28;    // the last drop of a cycle, which sets the tick back to
constexpr int kCycleRestart = 3; // this before it drops
struct Fight {
    int phase;
    const Script* script;
    void (*bring)(ThirdPhaseController&);
    bool (*present)(const ThirdPhaseController&);
    bool (*beaten)(const ThirdPhaseController&);
    ItemDrop drops[4]; // by tick; item 0 ends the list
    int next;
};

void bringCopyBoss(ThirdPhaseController& level) {
    // The exam begins with the hero's answers wrong.
    if (Hero3* hero = level.hero())
        hero->setBulletType(0);
    level.copyBoss = CopyBoss::creatBoss("copyboss.png");
    level.addChild(level.copyBoss, kPlayZ, ThirdPhaseController::kBigBossTag);
    level.copyBoss->startMove();
}

void bringSoftwareBoss(ThirdPhaseController& level) {
    level.softwareBoss = SoftwareBoss::creatBoss("dog.png");
    level.addChild(level.softwareBoss, kPlayZ, ThirdPhaseController::kBigBossTag);
    level.softwareBoss->startMove();
}

constexpr Fight kFights[] = {
    {2,
     &kThirdScript2,
     bringCopyBoss,
     [](const ThirdPhaseController& l) { return l.copyBoss != nullptr; },
     [](const ThirdPhaseController& l) { return l.copyBoss->isDead; },
     {{15, 2}, {22, 3}, {kCycleEnd, 4}, {}},
     3},
    {4,
     &kThirdScript4,
     bringSoftwareBoss,
     [](const ThirdPhaseController& l) { return l.softwareBoss != nullptr; },
     [](const ThirdPhaseController& l) { return l.softwareBoss->isDead; },
     {{8, 1}, {15, 2}, {22, 3}, {kCycleEnd, 4}},
     5},
};

void fightRule(ThirdPhaseController& level, const Fight& fight) {
    if (!fight.present(level)) {
        if (level.tick == 1)
            dialogue(level, *fight.script);
        else if (level.tick == 2) {
            fight.bring(level);
            playSound(sounds::bossEntrance);
            playMusic(sounds::boss);
        }
        return;
    }
    if (fight.beaten(level)) {
        playSound(sounds::bossDeath);
        playMusic(sounds::level3);
        level.currentPhase = fight.next;
        level.tick = 0;
        return;
    }
    for (const ItemDrop& drop : fight.drops) {
        if (drop.item == 0 || drop.tick != level.tick)
            continue;
        if (drop.tick == kCycleEnd)
            level.tick = kCycleRestart;
        level.newItem(drop.item);
        break;
    }
}

void endingRule(ThirdPhaseController& level) {
    if (level.tick == 1) {
        dialogue(level, kThirdScript5);
    } else if (level.tick == 2) {
        level.addChild(WinUI3::create(), kOverlayZ);
        level.pause();
    }
}

void firstWaveRule(ThirdPhaseController& level) {
    waveRule(level, kWaves[0]);
}
void copyBossRule(ThirdPhaseController& level) {
    fightRule(level, kFights[0]);
}
void secondWaveRule(ThirdPhaseController& level) {
    waveRule(level, kWaves[1]);
}
void softwareBossRule(ThirdPhaseController& level) {
    fightRule(level, kFights[1]);
}

// In the order a step runs them. No rule acts in phases 5 and 100.
constexpr PhaseRule<ThirdPhaseController> kPhaseRules[] = {
    {1, firstWaveRule},    {2, copyBossRule},          {3, secondWaveRule},
    {4, softwareBossRule}, {kEndingPhase, endingRule},
};

} // namespace

void ThirdPhaseController::controlCenter(float) {
    tick += 1;
    if (Hero3* h = hero(); h && h->dead) {
        showDefeat();
        currentPhase = kDefeatPhase;
    }
    // Every event of this level belongs to a phase: the rules hold them all.
    runTimeline(*this, tick, currentPhase, {}, kPhaseRules, dialogue);
}
