// The autopilot's second level: what threatens the hero there, and where he stands to shoot
// what may be shot in each stage. Kept apart from the first level's part (Autopilot.cpp).
#include "e2e/Autopilot.h"

#include "level2/CET4EnemyLayer.h"
#include "level2/CET6EnemyLayer.h"
#include "level2/GhostEnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/Isprite.h"
#include "level2/Item.h"
#include "level2/OpCourseEnemyLayer.h"
#include "level2/SecondLevel.h"
#include "support/EngineFixture.h"
#include "level2/MyUILayer2.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace e2e {

namespace {

constexpr float kHeroY = 150;
constexpr float kGhostBaitY = 520;
constexpr int kHorizon = 45;
constexpr float kMargin = 6;
// A hero bullet climbs 1000 points in 3 s.
constexpr float kBulletPerFrame = 1000.0f / 3 / 60;
constexpr float kBulletHalfWidth = 5;
// The CET-4 guards' sway: 80 points out in 1 s, 1 s still, back in 1 s, 1 s still.
constexpr int kSwayFrames = 240;

SecondLevel* running() {
    return tamtest::findNode<SecondLevel>(eng::Director::getInstance()->getRunningScene());
}

template <class T> T* layerAt(SecondLevel* level, int tag) {
    return dynamic_cast<T*>(level->getChildByTag(tag));
}

eng::Rect heroBox(eng::Vec2 at) {
    return {at.x - 20 - kMargin, at.y - 20 - kMargin, 40 + 2 * kMargin, 40 + 2 * kMargin};
}

// How far a guard has swayed `frames` after its sway began, to the side it goes first.
float swayAt(long frames) {
    const long p = ((frames % kSwayFrames) + kSwayFrames) % kSwayFrames;
    if (p < 60)
        return 80.0f * static_cast<float>(p) / 60;
    if (p < 120)
        return 80;
    if (p < 180)
        return 80 - 80.0f * static_cast<float>(p - 120) / 60;
    return 0;
}

} // namespace

std::vector<eng::Node*> Autopilot::secondLevelThreats() {
    std::vector<eng::Node*> out;
    SecondLevel* level = running();
    if (!level)
        return out;
    for (EnemyLayer* layer : *level->enemyLayers)
        for (Isprite* enemy : *layer->getEnemyArray())
            if (!enemy->isDead())
                out.push_back(enemy);
    for (Item* bullet : *level->enemyBullets)
        out.push_back(bullet);
    // A fan of bullets would hit what must not be hit: fire-ups are kept away from.
    for (Item* prop : *level->props)
        if (prop->getEffect() == Item::kFireUp)
            out.push_back(prop);
    return out;
}

bool Autopilot::playSecondLevel() {
    SecondLevel* level = running();
    if (!level)
        return false;
    if (level->isPaused() || eng::Director::getInstance()->isPaused() || level->victoryShown())
        return true;
    if (level->stage == 5 && cet4Since_ < 0)
        if (layerAt<CET4EnemyLayer>(level, SecondLevel::kCET4Tag))
            cet4Since_ = frames_;
    steerSecondLevel();
    return true;
}

void Autopilot::steerSecondLevel() {
    SecondLevel* level = running();
    HeroLayer* heroes = level->getHeroLayer();
    Isprite* hero = heroes->getHero();
    if (hero->isDead() || !heroes->isTouchEnabled())
        return;
    const eng::Vec2 now = hero->getPosition();
    const eng::Size win = level->winSize;
    auto velocityOf = [&](const eng::Node* node) {
        auto v = velocity_.find(node);
        return v == velocity_.end() ? eng::Vec2{} : v->second;
    };
    auto* cet4 =
        level->stage == 5 ? layerAt<CET4EnemyLayer>(level, SecondLevel::kCET4Tag) : nullptr;
    // Where an enemy will stand `frames` from now.
    auto ahead = [&](Isprite* enemy, float frames) {
        if (cet4 && enemy->getKind() >= CET4EnemyLayer::kFirstGuard &&
            enemy->getKind() < CET4EnemyLayer::kFirstGuard + CET4EnemyLayer::kGuards) {
            const float side = enemy->getKind() % 2 ? 1.0f : -1.0f; // 5, 7, 9 go right first
            const long since = frames_ - cet4Since_;
            const float drift = swayAt(since + std::lround(frames)) - swayAt(since);
            return eng::Vec2{enemy->getPositionX() + side * drift, enemy->getPositionY()};
        }
        return enemy->getPosition() + velocityOf(enemy) * frames;
    };
    // The enemy a bullet fired from `from` now would meet first, or null.
    auto firstHit = [&](eng::Vec2 from) -> Isprite* {
        Isprite* best = nullptr;
        float bestFrames = std::numeric_limits<float>::max();
        for (EnemyLayer* layer : *level->enemyLayers) {
            for (Isprite* enemy : *layer->getEnemyArray()) {
                if (enemy->isDead() || enemy->getSpetial() == 1)
                    continue;
                const eng::Rect box = enemy->getRect();
                const float frames = (box.getMinY() - from.y) / kBulletPerFrame;
                if (frames < 0 || frames >= bestFrames)
                    continue;
                const eng::Vec2 there = ahead(enemy, frames);
                if (std::fabs(there.x - from.x) < box.size.width / 2 + kBulletHalfWidth)
                    best = enemy, bestFrames = frames;
            }
        }
        return best;
    };

    // What to shoot at, and what must not be hit first.
    eng::Vec2 wanted{now.x, kHeroY};
    Isprite* target = nullptr;
    std::function<bool(Isprite*)> forbidden = [](Isprite*) { return false; };
    if (style_ == Style::Kamikaze) {
        for (EnemyLayer* layer : *level->enemyLayers)
            for (Isprite* enemy : *layer->getEnemyArray())
                if (!enemy->isDead() && enemy->getPositionY() < win.height - 20) {
                    dragHeroBy(enemy->getPosition() - now);
                    lastAction_ = "ram";
                    return;
                }
        dragHeroBy(wanted - now);
        return;
    }
    auto lowest = [&](EnemyLayer* layer, auto&& accept) {
        Isprite* pick = nullptr;
        for (Isprite* enemy : *layer->getEnemyArray())
            if (!enemy->isDead() && enemy->getSpetial() == 0 && accept(enemy) &&
                enemy->getPositionY() > now.y + 80 && enemy->getPositionY() < win.height + 20 &&
                (!pick || enemy->getPositionY() < pick->getPositionY()))
                pick = enemy;
        return pick;
    };
    if (auto* op = layerAt<OpCourseEnemyLayer>(level, SecondLevel::kOpCourseTag)) {
        target = lowest(op, [](Isprite* e) { return e->getKind() == OpCourseEnemyLayer::kHurter; });
        forbidden = [](Isprite* e) { return e && e->getKind() == OpCourseEnemyLayer::kHealer; };
    } else if (level->stage == 4) {
        auto* ghosts = layerAt<GhostEnemyLayer>(level, SecondLevel::kGhostTag);
        Isprite* ghost = ghosts ? ghosts->getGhost() : nullptr;
        if (ghost && !ghost->isDead()) {
            const int state = ghosts->getGhostState();
            if (state == 7 && lastGhostState_ != 7)
                ghostCharge_ = now; // it charges at where the hero stands now
            lastGhostState_ = state;
            if (state == 7 || state == 8 || state == 1) {
                // Below where it charges and then waits: shoot it all the way.
                wanted = {ghostCharge_.x, std::max(ghostCharge_.y - 260, 60.0f)};
            } else {
                // High up, so that where it will wait lies well above the bottom.
                wanted = {now.x, kGhostBaitY};
            }
        }
    } else if (cet4) {
        const bool broken = cet4->getOrderBroken();
        int next = std::numeric_limits<int>::max();
        for (Isprite* guard : *cet4->getEnemyArray())
            next = std::min(next, guard->getKind());
        if (breakOrder_ && !broken) {
            for (Isprite* guard : *cet4->getEnemyArray())
                if (guard->getKind() == CET4EnemyLayer::kFirstGuard + 1)
                    next = guard->getKind();
        }
        for (Isprite* guard : *cet4->getEnemyArray())
            if (guard->getKind() == next)
                target = guard;
        if (!broken)
            forbidden = [next](Isprite* e) { return e && e->getKind() != next; };
    } else if (auto* cet6 = layerAt<CET6EnemyLayer>(level, SecondLevel::kCET6Tag)) {
        target = cet6->getBoss();
    } else {
        target = lowest(level->getDefaultEnemyLayer(), [](Isprite*) { return true; });
    }
    if (target) {
        const float frames = (target->getPositionY() - kHeroY) / kBulletPerFrame;
        wanted.x = ahead(target, frames).x;
    }
    // Pages, hit points and calls are worth a detour when they are near and safe.
    for (Item* prop : *level->props)
        if (prop->getEffect() != Item::kFireUp && prop->getPositionY() > 60 &&
            prop->getPositionY() < 420 && prop->getPositionX() > 5 &&
            prop->getPositionX() < win.width - 5 && level->stage != 4) {
            const eng::Vec2 at = prop->getPosition();
            if (clearOfThreats(heroBox(at), 4) && !forbidden(firstHit(at))) {
                dragHeroBy(at - now);
                lastAction_ = "fetch";
                return;
            }
        }
    wanted.x = std::clamp(wanted.x, 5.0f, win.width - 5);

    // The safe place nearest the wish, whose shots meet nothing they must not.
    std::optional<eng::Vec2> best;
    float bestScore = std::numeric_limits<float>::max();
    for (float dy : {0.0f, 60.0f, -60.0f, 120.0f}) {
        for (int k = -40; k <= 40; ++k) {
            const eng::Vec2 at{std::clamp(wanted.x + 8.0f * k, 5.0f, win.width - 5),
                               std::clamp(wanted.y + dy, 40.0f, win.height - 200)};
            float score =
                std::fabs(at.x - wanted.x) + 0.3f * std::fabs(at.x - now.x) + std::fabs(dy) * 2;
            if (score >= bestScore || !clearOfThreats(heroBox(at), kHorizon))
                continue;
            if (Isprite* hit = firstHit(at); forbidden(hit))
                score += 2000;
            else if (target && hit == target)
                score -= 50;
            if (score < bestScore)
                best = at, bestScore = score;
        }
        if (best && bestScore < 1000)
            break;
    }
    if (!best) {
        MyUILayer2* hud = MyUILayer2::getShare();
        if (hud && hud->getCallRokCount() > 0 && tapButton("callrok2.png")) {
            wait_ = 3;
            return;
        }
        lastAction_ = "cornered";
        return;
    }
    dragHeroBy(*best - now);
    lastAction_ = "steer";
}

} // namespace e2e
