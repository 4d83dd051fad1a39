// Level3Fixture: a running third level (its scene run directly) with a fixed random seed, and
// helpers that put things on the field without the timeline.
#pragma once

#include "level3/Boss.h"
#include "level3/Bullet3.h"
#include "level3/CopyBoss.h"
#include "level3/Enemy3.h"
#include "level3/Hero3.h"
#include "level3/SoftwareBoss.h"
#include "level3/ThirdPhase.h"
#include "level3/ThirdPhaseController.h"
#include "support/EngineFixture.h"
#include "level3/MyUILayer3.h"

#include <cstdlib>
#include <vector>

namespace l3test {

// The HUD's buttons, where a finger taps them.
constexpr eng::Vec2 kPause{480, 900};
constexpr eng::Vec2 kNotebook{480, 840};
constexpr eng::Vec2 kWhistle{60, 160};

class Level3Fixture : public tamtest::LevelFixture<ThirdPhase> {
protected:
    ThirdPhaseController* level() const { return ThirdPhaseController::getshare(); }
    Hero3* hero() const { return level()->hero(); }
    eng::Node* heroSprite() const { return hero()->getChildByTag(Hero3::kSpriteTag); }
    MyUILayer3* hud() const { return MyUILayer3::getShare(); }

    // Stops the level's own timers and the hero's fire, so that a test calls the passes itself.
    void holdTimers() {
        level()->unscheduleAllCallbacks();
        hero()->unschedule(&Hero3::shootWithShootModle);
    }
    void placeHero(eng::Vec2 at) { heroSprite()->setPosition(at); }

    // A hero bullet standing still at `at`, listed.
    Bullet3* addHeroBullet(eng::Vec2 at, int type = 1) {
        Bullet3* bullet = Bullet3::creatBullet("herorightbullet.png");
        bullet->setPosition(at);
        bullet->setBulletType(type);
        hero()->addChild(bullet);
        hero()->getBulletArray()->addObject(bullet);
        return bullet;
    }
    // A bullet of `owner`'s standing still at `at`, listed in `list`.
    Bullet3* addBossBullet(eng::Node* owner, eng::RefList<Bullet3>* list, eng::Vec2 at, int type,
                           const char* frame = "mbullet2.png") {
        Bullet3* bullet = Bullet3::creatBullet(frame);
        bullet->setPosition(at);
        bullet->setBulletType(type);
        owner->addChild(bullet);
        list->addObject(bullet);
        return bullet;
    }
    // A generic boss with its timers held, its body standing at `at`, listed.
    Boss* addBoss(eng::Vec2 at, int hp = 10, const char* picture = "m1.png") {
        Boss* boss = Boss::creatBoss(picture, *level());
        boss->unscheduleAllCallbacks();
        boss->getEnemy()->setPosition(at);
        boss->getEnemy()->setCurHP(hp);
        level()->addChild(boss, 2, ThirdPhaseController::kWaveBossTag);
        level()->bossArray->addObject(boss);
        return boss;
    }
    // The HUD's IQ icons that show.
    int iqShown() const {
        int shown = 0;
        for (int k = 1; k <= 5; ++k)
            shown += hud()->getChildByTag(k)->isVisible() ? 1 : 0;
        return shown;
    }
    template <class T> std::vector<T*> childrenOf(eng::Node* parent) const {
        std::vector<T*> out;
        for (eng::Node* child : parent->getChildren())
            if (auto* hit = dynamic_cast<T*>(child))
                out.push_back(hit);
        return out;
    }
};

} // namespace l3test
