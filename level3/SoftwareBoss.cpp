/*
 * Runs the boss as a staged fight. Each frame checkEnemy copies the body's state into curHP and
 * isDead, then timeController passes these with stage, waitCount and the escorts' state to
 * runSoftwareStages and carries out the action bits it returns. The escorts are children found by
 * tag, and they are also listed with the arena so that they take part in collisions. Firing runs
 * on its own one-second timer until isDead is set.
 */
#include "level3/SoftwareBoss.h"

#include "level3/Boss.h"
#include "level3/BossRules.h"
#include "play/Sounds.h"

#include <iterator>

namespace {

constexpr int kBodyHP = 180;
constexpr float kFireSeconds = 1.0f;
constexpr float kEscortOffset = 50;
constexpr int kEscortZ = 2;

// A null picture is filled in with the bulletName passed to fireFromBody, so changing bulletName
// alters only the last two shots.
constexpr Shot kVolley[] = {{"eclipse.png", 0, -12, 0, 0, 2.0f},
                            {"eclipse.png", 0, 12, 0, 0, 2.0f},
                            {nullptr, 1, -10, -200, 0, 3.0f},
                            {nullptr, 1, 10, 200, 0, 3.0f}};

struct EscortKind {
    const char* picture;
    int tag;
    void (Boss::*move)();
};
// Left first: that is the order in which they are made, listed and put on the field.
constexpr EscortKind kEscorts[] = {
    {"zhu.png", SoftwareBoss::kLeftEscortTag, &Boss::leftMove},
    {"jiao.png", SoftwareBoss::kRightEscortTag, &Boss::rightMove},
};

} // namespace

const std::span<const Shot> kSoftwareBossVolley = kVolley;

SoftwareBoss* SoftwareBoss::creatBoss(const char* name, BossArena& arena) {
    return eng::createAndInit<SoftwareBoss>(name, arena);
}

bool SoftwareBoss::init(const char* name, BossArena& level) {
    waitCount = 0;
    stage = 1;
    bulletName = "vs2012.png";
    if (!initBoss(name, kBodyHP, level))
        return false;
    // Stands only until the first checkEnemy replaces it with the body's own hit points.
    curHP = 200;
    isDead = false;
    schedule(&SoftwareBoss::shootWithShootModle, kFireSeconds);
    schedule(&BossLayer::removeBulletFormBulletArray, 0);
    // Scheduled ahead of timeController, so the stage rules see hit points read in the same frame.
    schedule(&SoftwareBoss::checkEnemy, 0);
    schedule(&SoftwareBoss::timeController, 0);
    return true;
}

void SoftwareBoss::shootWithShootModle(float) {
    if (isDead)
        return;
    fireFromBody(kSoftwareBossVolley, bulletName.c_str());
}

void SoftwareBoss::checkEnemy(float) {
    // curHP is a copy: healing must go to the body, as timeController does, because a value
    // written here is lost at the next check.
    curHP = getEnemy()->getCurHP();
    if (getEnemy()->isDead)
        isDead = true;
}

// Null when no child has the tag, as before the escorts are summoned or after they are dismissed;
// callers that may meet this must test for it.
Boss* SoftwareBoss::escort(int tag) const {
    return dynamic_cast<Boss*>(getChildByTag(tag));
}

void SoftwareBoss::timeController(float) {
    // An absent escort counts as defeated, so this is also true before any were summoned; only a
    // present, undefeated one makes it false.
    bool escortsDefeated = true;
    for (const EscortKind& kind : kEscorts)
        if (Boss* boss = escort(kind.tag); boss && !boss->isDefeated())
            escortsDefeated = false;
    const unsigned actions =
        runSoftwareStages(stage, waitCount, {curHP, isDead, getEnemy()->isDead, escortsDefeated});

    // The bits are tested separately, so one frame can carry out several; summoning comes first,
    // so a firing mode set in the same frame reaches the new escorts.
    if (actions & kSummonEscorts)
        summonEscorts();
    if (actions & kEscortsPairs)
        setEscortsShootModle(2);
    if (actions & kEscortsFours)
        setEscortsShootModle(3);
    if (actions & kDismissEscorts)
        for (const EscortKind& kind : kEscorts)
            removeChildByTag(kind.tag, true);
    if (actions & kHealBody)
        getEnemy()->setCurHP(kSoftwareHealTo);
    if (actions & kEndFight) {
        // The fight ends here, not in the timeline's rule: its fall and the level's loop.
        bossBeaten(sounds::level3);
        arena->endFight();
    }
}

void SoftwareBoss::summonEscorts() {
    const eng::Vec2 at = getEnemy()->getPosition();
    for (const EscortKind& kind : kEscorts) {
        Boss* boss = Boss::creatBoss(kind.picture, *arena, this);
        boss->getEnemy()->setPosition(at.x - kEscortOffset, at.y - kEscortOffset);
        boss->setShootModle(1);
        // The tag must be set before the listing loop below, which finds the escorts through
        // escort().
        addChild(boss, kEscortZ, kind.tag);
        (boss->*kind.move)();
    }
    // Listed after both are out, so that they collide and the whistle can strike them.
    for (const EscortKind& kind : kEscorts)
        arena->listBoss(escort(kind.tag));
}

void SoftwareBoss::setEscortsShootModle(int modle) {
    for (const EscortKind& kind : kEscorts)
        if (Boss* boss = escort(kind.tag))
            boss->setShootModle(modle);
}

void SoftwareBoss::describeFields(eng::Fields& out) const {
    out.add("curHP", curHP);
    out.add("stage", stage);
    out.add("waitCount", waitCount);
    out.add("isDead", isDead);
    out.add("bullets", static_cast<int>(bulletArray ? bulletArray->count() : 0));
}
