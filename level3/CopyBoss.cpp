/*
 * Drives the boss from four timers that share shootModle and isDead. Each second timeController
 * feeds the elapsed seconds, the hero's rightCopyCount and isDead to copyBossVolley and stores the
 * answer, and shootWithShootModle later sends that row of kCopyBossVolleys to fireFromBody. Each
 * frame checkEnemy carries the body's death into isDead, which ends the firing.
 */
#include "level3/CopyBoss.h"

#include "level3/BossRules.h"
#include "level3/Hero3.h"

#include <iterator>

namespace {

constexpr int kBodyHP = 150;
constexpr float kSecond = 1.0f;

constexpr const char* kRight = "copybossrightbullet.png";
constexpr const char* kWrong = "copybosswrongbullet.png";
constexpr int kRightType = 5;
constexpr int kWrongType = 6;

// The signs decide the paths: starting at 10 and drifting 200 leads outwards, while kCrossing
// starts at -10 with the same drift and so passes the other answer.
constexpr Shot kParting[] = {{kWrong, kWrongType, 10, 200, 0, 2.0f},
                             {kRight, kRightType, -10, -200, 0, 2.0f}};
constexpr Shot kCrossing[] = {{kRight, kRightType, -10, 200, 0, 2.0f},
                              {kWrong, kWrongType, 10, -200, 0, 2.0f}};
constexpr Shot kFourBooks[] = {{"book5.png", 1, -12, 100, 0, 2.0f},
                               {"book2.png", 1, 12, -100, 0, 2.0f},
                               {"book3.png", 1, -10, -250, 0, 3.0f},
                               {"book4.png", 1, 10, 250, 0, 3.0f}};
constexpr Shot kFanRight[] = {{"book1.png", 1, -12, 0, 0, 3.0f},
                              {"book2.png", 1, -6, 0, 0.25f, 3.0f},
                              {"book3.png", 1, 0, 0, 0.5f, 3.0f},
                              {"book4.png", 1, 6, 0, 0.75f, 3.0f},
                              {"book5.png", 1, 12, 0, 1, 3.0f}};
constexpr Shot kFanLeft[] = {{"book1.png", 1, -12, 0, 0, 3.0f},
                             {"book2.png", 1, -6, 0, -0.25f, 3.0f},
                             {"book3.png", 1, 0, 0, -0.5f, 3.0f},
                             {"book4.png", 1, 6, 0, -0.75f, 3.0f},
                             {"book5.png", 1, 12, 0, -1, 3.0f}};

} // namespace

// shootModle is the index, so the order of the rows matters; row 0 is an empty span and fires
// nothing.
const std::span<const Shot> kCopyBossVolleys[6] = {{},         kParting,  kCrossing,
                                                   kFourBooks, kFanRight, kFanLeft};

CopyBoss* CopyBoss::creatBoss(const char* name, BossArena& arena) {
    return eng::createAndInit<CopyBoss>(name, arena);
}

bool CopyBoss::init(const char* name, BossArena& level) {
    timeCount = 0;
    if (!initBoss(name, kBodyHP, level))
        return false;
    // Used by the first volley, at one second: firing comes before timeController's first choice,
    // which is used at two seconds.
    shootModle = 2;
    isDead = false;
    // The fire timer first: in a frame where both one-second timers fire, the volley uses the
    // choice made a second earlier.
    schedule(&CopyBoss::shootWithShootModle, kSecond);
    schedule(&BossLayer::removeBulletFormBulletArray, 0);
    schedule(&CopyBoss::checkEnemy, 0);
    schedule(&CopyBoss::timeController, kSecond);
    return true;
}

void CopyBoss::timeController(float) {
    timeCount += 1;
    // Without a hero the choice is made as if no right answers were caught.
    const Hero3* hero = arena->bossTarget();
    shootModle = copyBossVolley(timeCount, hero ? hero->rightCopyCount : 0, isDead);
}

void CopyBoss::shootWithShootModle(float) {
    // setShootModle accepts any int, and indexing the array is unchecked.
    if (isDead || shootModle < 0 || shootModle >= static_cast<int>(std::size(kCopyBossVolleys)))
        return;
    // Each shot in these rows names its own picture, so no fallback name is needed.
    fireFromBody(kCopyBossVolleys[shootModle], nullptr);
}

void CopyBoss::checkEnemy(float) {
    if (getEnemy()->isDead)
        isDead = true;
}

void CopyBoss::describeFields(eng::Fields& out) const {
    out.add("shootModle", shootModle);
    out.add("timeCount", timeCount);
    out.add("isDead", isDead);
    out.add("bullets", static_cast<int>(bulletArray ? bulletArray->count() : 0));
}
