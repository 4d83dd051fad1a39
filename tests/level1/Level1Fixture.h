// Level1Fixture: a running first level (home-free: the level's scene is run directly) with a
// fixed random seed, and helpers that put things on the field without the timeline.
#pragma once

#include "level1/Bullet.h"
#include "level1/Enemy.h"
#include "level1/FirstPhase.h"
#include "level1/FirstPhaseController.h"
#include "level1/Hero.h"
#include "level1/MyUILayer.h"
#include "level1/PEBoss.h"
#include "level1/Prop.h"
#include "support/EngineFixture.h"

#include <cstdlib>

namespace l1test {

class Level1Fixture : public tamtest::LevelFixture<FirstPhase> {
protected:
    FirstPhaseController* level() const { return FirstPhaseController::getshare(); }
    Hero* hero() const {
        return static_cast<Hero*>(level()->getChildByTag(FirstPhaseController::kHeroTag));
    }
    eng::Node* heroSprite() const { return hero()->getChildByTag(Hero::kSpriteTag); }
    MyUILayer* hud() const { return MyUILayer::getShare(); }

    // Stops the level's own timers and the hero's fire, so that a test calls the passes itself.
    void holdTimers() {
        level()->unscheduleAllCallbacks();
        hero()->unschedule(&Hero::shootWithShootModle);
    }

    void placeHero(eng::Vec2 at) { heroSprite()->setPosition(at); }

    // An enemy standing still on the field, listed.
    Enemy* addEnemy(eng::Vec2 at, int hp) {
        Enemy* enemy = Enemy::creatEnemy("enemy2.png", hp);
        enemy->setPosition(at);
        level()->addChild(enemy, 2);
        level()->enemyArray->addObject(enemy);
        return enemy;
    }
    // A hero bullet standing still at `at`, listed.
    Bullet* addBullet(eng::Vec2 at) {
        Bullet* bullet = Bullet::creatBullet("bullet.png");
        bullet->setPosition(at);
        hero()->addChild(bullet);
        hero()->getBulletArray()->addObject(bullet);
        return bullet;
    }
    Prop* addProp(eng::Vec2 at, int tag) {
        Prop* prop =
            Prop::creatProp(tag == Prop::kNotebookPage ? "pemnotepage.png" : "bulletprop.png", tag);
        prop->setPosition(at);
        level()->addChild(prop, 2);
        level()->propArray->addObject(prop);
        return prop;
    }
    PEBoss* addBoss() {
        PEBoss* boss = PEBoss::create(*level());
        level()->addChild(boss, 2, FirstPhaseController::kBossTag);
        return boss;
    }
    // The HUD's IQ icons that show.
    int iqShown() const {
        int shown = 0;
        for (int k = 1; k <= 5; ++k)
            shown += hud()->getChildByTag(k)->isVisible() ? 1 : 0;
        return shown;
    }
};

} // namespace l1test
