// The autopilot's play of the third level.
#include "e2e/AutopilotThird.h"
#include "e2e/Autopilot.h"

#include "level3/Boss.h"
#include "level3/CopyBoss.h"
#include "level3/Hero3.h"
#include "level3/SoftwareBoss.h"
#include "level3/ThirdPhase.h"
#include "level3/ThirdPhaseController.h"
#include "support/EngineFixture.h"
#include "level3/MyUILayer3.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace e2e {

namespace {

constexpr float kShootingY = 130;
constexpr int kEnoughAnswers = 10; // right bullets from here up to 15
// Beside the software boss's centre: out of the straight "eclipse" bullets' way, yet with both
// bullets of his pair still on its 180-wide body.
constexpr float kBesideSoftwareBoss = 72;

ThirdPhaseController* logic() {
    return ThirdPhaseController::getshare();
}

Hero3* heroOf(ThirdPhaseController* level) {
    return level ? level->hero() : nullptr;
}

bool enoughAnswers(const Hero3* hero) {
    return hero && hero->rightCopyCount >= kEnoughAnswers;
}

template <class Boss> void addBullets(std::vector<eng::Node*>& out, Boss* boss, bool answers) {
    if (!boss)
        return;
    for (Bullet3* bullet : *boss->getBulletArray())
        if (bullet->getBulletType() != 5 || answers)
            out.push_back(bullet);
}

// Where a falling bullet will be when it has come down to height y, from its last step.
float crossingX(const Bullet3* bullet, eng::Vec2 step, float y) {
    if (step.y >= -0.01f)
        return bullet->getPositionX();
    const float frames = (y - bullet->getPositionY()) / step.y;
    return bullet->getPositionX() + step.x * std::max(frames, 0.0f);
}

} // namespace

std::vector<eng::Node*> thirdThreats() {
    std::vector<eng::Node*> out;
    ThirdPhaseController* level = logic();
    if (!level)
        return out;
    for (Boss* boss : *level->getBossArray())
        addBullets(out, boss, true);
    addBullets(out, level->softwareBoss, true);
    addBullets(out, level->copyBoss, enoughAnswers(heroOf(level)));
    return out;
}

bool Autopilot::thirdRuns() const {
    return tamtest::findNode<ThirdPhase>(eng::Director::getInstance()->getRunningScene()) &&
           logic();
}

bool Autopilot::playThird() {
    if (!thirdRuns())
        return false;
    ThirdPhaseController* level = logic();
    if (level->isPaused() || eng::Director::getInstance()->isPaused())
        return true;
    Hero3* hero = heroOf(level);
    SoftwareBoss* software = level->softwareBoss;
    MyUILayer3* hud = MyUILayer3::getShare();
    // The whistle strikes the escorts; it is kept until the body is down, so that the window
    // after the escorts cannot close on a body that still has much to lose.
    const bool escortsUp = software && software->getChildByTag(SoftwareBoss::kLeftEscortTag) &&
                           !level->getBossArray()->empty();
    if (style_ == Style::Careful && escortsUp && software->isDead && hud &&
        hud->getCallRokCount() > 0 && tapButton("callrok2.png")) {
        wait_ = 3;
        return true;
    }
    if (hero && !hero->dead)
        steerThird();
    return true;
}

void Autopilot::steerThird() {
    ThirdPhaseController* level = logic();
    Hero3* hero = heroOf(level);
    const eng::Vec2 now = hero->getHeroPosition();
    const float w = eng::Director::getInstance()->getWinSize().width;

    if (style_ == Style::Kamikaze) {
        // Into the nearest harmful bullet above him.
        for (eng::Node* threat : thirdThreats())
            if (threat->getPositionY() > now.y) {
                dragHeroBy(threat->getPosition() - eng::Vec2{0, 35} - now);
                lastAction_ = "ram";
                return;
            }
        for (Boss* boss : *level->getBossArray())
            if (boss->getBossPosition().y < 900) {
                dragHeroBy(eng::Vec2{boss->getBossPosition().x, kShootingY} - now);
                break;
            }
        lastAction_ = "wait for bullets";
        return;
    }

    eng::Vec2 wanted{now.x, kShootingY};
    if (CopyBoss* copy = level->copyBoss; copy && !copy->isDead) {
        wanted.x = copy->getBossPosition().x;
        if (!enoughAnswers(hero)) {
            // Under the right answer that comes down first.
            float soonest = std::numeric_limits<float>::max();
            for (Bullet3* bullet : *copy->getBulletArray()) {
                auto v = velocity_.find(bullet);
                if (bullet->getBulletType() != 5 || v == velocity_.end() ||
                    bullet->getPositionY() < now.y + 40 || bullet->getPositionY() > soonest)
                    continue;
                soonest = bullet->getPositionY();
                wanted.x = crossingX(bullet, v->second, now.y + 35);
            }
        }
    } else if (SoftwareBoss* software = level->softwareBoss; software && !software->isDead) {
        const float x = software->getBossPosition().x;
        wanted.x = now.x < x ? x - kBesideSoftwareBoss : x + kBesideSoftwareBoss;
        if (wanted.x < 5 || wanted.x > w - 5)
            wanted.x = now.x < x ? x + kBesideSoftwareBoss : x - kBesideSoftwareBoss;
    } else if (software && !level->getBossArray()->empty()) {
        // The body is down: the escorts that are left, one after the other.
        wanted.x = level->getBossArray()->objectAtIndex(0)->getBossPosition().x;
    } else {
        float lowest = std::numeric_limits<float>::max();
        for (Boss* boss : *level->getBossArray()) {
            const eng::Vec2 at = boss->getBossPosition();
            if (at.y > now.y + 150 && at.y < lowest)
                lowest = at.y, wanted.x = at.x;
        }
    }
    // Items first, when one is coming down within reach.
    for (Enemy3* item : *level->getItemArray()) {
        const eng::Vec2 at = item->getPosition();
        if (at.y > now.y && at.y < now.y + 420 && at.x > 0 && at.x < w) {
            wanted.x = at.x;
            break;
        }
    }
    wanted.x = std::clamp(wanted.x, 5.0f, w - 5);
    dragHeroBy(safestNear(now, wanted, kShootingY) - now);
    lastAction_ = "steer";
}

} // namespace e2e
