// The third level's script, second by second. controlCenter raises tick, checks the hero, then
// runs the rule of each phase in turn, each reading currentPhase as the rules before it left
// it: a rule that moves on lets the next phase's rule run in the same step. The phases are
// named in ThirdPhaseController.h.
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
// The steps of a phase: its dialogue at the first, then what it brings on.
constexpr int kDialogueTick = 1;
constexpr int kArrivalTick = 2;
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
    {ThirdPhaseController::kFirstWavePhase,
     &kThirdScript1,
     9,
     2,
     &kFirstPageBoss,
     {{&ThirdPhaseController::createBoss, 4.0f}, {nullptr, 0}},
     ThirdPhaseController::kCopyBossPhase,
     20},
    {ThirdPhaseController::kSecondWavePhase,
     &kThirdScript3,
     20,
     5,
     &kSecondPageBoss,
     {{&ThirdPhaseController::createBoss2, 4.0f}, {&ThirdPhaseController::createBoss, 7.0f}},
     ThirdPhaseController::kSoftwareBossPhase,
     9},
};

void waveRule(ThirdPhaseController& level, const Wave& wave) {
    if (level.tick == kDialogueTick) {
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
    level.copyBoss = CopyBoss::creatBoss("copyboss.png", level);
    level.addChild(level.copyBoss, kPlayZ, ThirdPhaseController::kBigBossTag);
    level.copyBoss->startMove();
}

void bringSoftwareBoss(ThirdPhaseController& level) {
    level.softwareBoss = SoftwareBoss::creatBoss("dog.png", level);
    level.addChild(level.softwareBoss, kPlayZ, ThirdPhaseController::kBigBossTag);
    level.softwareBoss->startMove();
}

constexpr Fight kFights[] = {
    {ThirdPhaseController::kCopyBossPhase,
     &kThirdScript2,
     bringCopyBoss,
     [](const ThirdPhaseController& l) { return l.copyBoss != nullptr; },
     [](const ThirdPhaseController& l) { return l.copyBoss->isDead; },
     {{15, 2}, {22, 3}, {kCycleEnd, 4}, {}},
     ThirdPhaseController::kSecondWavePhase},
    {ThirdPhaseController::kSoftwareBossPhase,
     &kThirdScript4,
     bringSoftwareBoss,
     [](const ThirdPhaseController& l) { return l.softwareBoss != nullptr; },
     [](const ThirdPhaseController& l) { return l.softwareBoss->isDead; },
     {{8, 1}, {15, 2}, {22, 3}, {kCycleEnd, 4}},
     ThirdPhaseController::kSoftwareEndPhase},
};

void fightRule(ThirdPhaseController& level, const Fight& fight) {
    if (!fight.present(level)) {
        if (level.tick == kDialogueTick)
            dialogue(level, *fight.script);
        else if (level.tick == kArrivalTick) {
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
        level.tick = ThirdPhaseController::kPhaseEntryTick;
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
    if (level.tick == kDialogueTick) {
        dialogue(level, kThirdScript5);
    } else if (level.tick == kArrivalTick) {
        level.freezeUnder(WinUI3::create(), kOverlayZ);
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

// In the order a step runs them. No rule acts while the software boss ends its fight, nor
// after a defeat.
constexpr PhaseRule<ThirdPhaseController> kPhaseRules[] = {
    {ThirdPhaseController::kFirstWavePhase, firstWaveRule},
    {ThirdPhaseController::kCopyBossPhase, copyBossRule},
    {ThirdPhaseController::kSecondWavePhase, secondWaveRule},
    {ThirdPhaseController::kSoftwareBossPhase, softwareBossRule},
    {ThirdPhaseController::kEndingPhase, endingRule},
};

} // namespace

void ThirdPhaseController::beforeStep() {
    if (Hero3* h = hero(); h && h->dead) {
        showDefeat();
        currentPhase = kDefeatPhase;
    }
}

// Every event of this level belongs to a phase: the rules hold them all.
const PhaseScript<ThirdPhaseController> ThirdPhaseController::kScript = {
    &ThirdPhaseController::currentPhase, {}, kPhaseRules, {}, dialogue};
