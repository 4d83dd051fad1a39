// The third level's per-frame collision pass: the hero's bullets against the bodies of the
// software boss, the generic bosses and the copy boss; the bosses' bullets against the hero;
// the hero against the falling items. The hero's bullets hurt only when they are right (type
// not 0); the bosses' bullets either hurt the hero or change his bullets. Bodies and the hero
// never collide.
//
// Every walk goes by index and re-reads the count; where an entry leaves the walked list the
// walk looks at the same index again, except over bossArray (below).
#include "level3/Boss.h"
#include "level3/BossRules.h"
#include "level3/Bullet3.h"
#include "level3/CopyBoss.h"
#include "level3/Enemy3.h"
#include "level3/Hero3.h"
#include "level3/MyUILayer3.h"
#include "level3/SoftwareBoss.h"
#include "level3/ThirdPhaseController.h"
#include "play/CollisionWalks.h"
#include "play/Sounds.h"
#include "story/PemNote.h"

namespace {

constexpr int kNotebookZ = 30;
constexpr int kWrongAnswer = 6;
constexpr int kTopShootModle = 3;
constexpr int kTopHP = 5;

// 100 wide and 70 high, its lower edge at the sprite's centre, whatever the picture.
eng::Rect heroBox(const Hero3& hero) {
    const eng::Vec2 at = hero.getHeroPosition();
    return {at.x - 50, at.y, 100, 70};
}

void showIQ(const Hero3& hero) {
    if (MyUILayer3* hud = MyUILayer3::getShare())
        hud->setHeroBlood(hero.getCurHP());
}

void hitHero(ThirdPhaseController& level, Hero3& hero, int damage) {
    hero.cutHP(damage);
    showIQ(hero);
    // A hit after his explosion has ended shows the defeat at once.
    if (hero.dead)
        level.showDefeat();
}

void wrongMakingHitOn(Hero3& hero) {
    hero.setAnswers(wrongMakingHit(hero.getAnswers()));
}

// Each hero bullet touching `body` is absorbed; the right ones take their damage from it.
// `hurt` runs after each damaging hit.
template <class Hurt> void shootAt(Hero3& hero, Enemy3* body, Hurt hurt) {
    takeHits(
        hero.getBulletArray(), body->getBoundingBox(),
        [&](Bullet3& bullet) {
            if (bullet.getBulletType() != 0) {
                body->cutHP(bullet.getBulletDamage());
                hurt();
            }
            return false;
        },
        AfterLeave::SameIndex);
}

// Each bullet of `list` touching the hero goes, then `effect(bullet type, damage)`.
template <class Effect>
void bulletsAtHero(Hero3& hero, eng::RefList<Bullet3>* list, Effect effect) {
    takeHits(
        list, heroBox(hero),
        [&](Bullet3& bullet) {
            effect(bullet.getBulletType(), bullet.getBulletDamage());
            return false;
        },
        AfterLeave::SameIndex);
}

void removeBossOnce(ThirdPhaseController& level, Boss* boss) {
    if (level.bossArray->containsObject(boss))
        level.bossArray->removeObject(boss);
}

void openPage(ThirdPhaseController& level, void (PemNote::*unlock)()) {
    PemNote* note = PemNote::create();
    note->setLevel(3);
    (note->*unlock)();
    note->update();
    // NOTE: the page's notebook is the controller's child, so the HUD is drawn over it; being
    // modal, it still takes every touch and key while it is open.
    level.addChild(note, kNotebookZ);
    // The notebook's close button resumes the director.
    eng::Director::getInstance()->pause();
}

// What each item kind does when the hero touches it.
struct ItemEffect {
    int kind;
    void (*apply)(ThirdPhaseController&, Hero3&);
};
constexpr ItemEffect kItemEffects[] = {
    {5,
     [](ThirdPhaseController&, Hero3& hero) {
         hero.rightCopyCount = 10;
         hero.setBulletType(1);
         if (hero.getShootModle() == 0)
             hero.setShootModle(1);
     }},
    {6,
     [](ThirdPhaseController&, Hero3& hero) {
         if (hero.getShootModle() <= kTopShootModle - 1)
             hero.setShootModle(hero.getShootModle() + 1);
     }},
    {7,
     [](ThirdPhaseController&, Hero3&) {
         if (MyUILayer3* hud = MyUILayer3::getShare())
             hud->addCallRokCount();
     }},
    {8,
     [](ThirdPhaseController&, Hero3& hero) {
         if (hero.getCurHP() <= kTopHP - 1)
             hero.setCurHP(hero.getCurHP() + 1);
         showIQ(hero);
     }},
    {9,
     [](ThirdPhaseController& level, Hero3&) {
         level.zhengzhiBossTipUnlocked = true;
         openPage(level, &PemNote::setZhengzhiBossTrue);
     }},
    {10,
     [](ThirdPhaseController& level, Hero3&) {
         level.zhuanyeBossTipUnlocked = true;
         openPage(level, &PemNote::setZhuanyeBossTrue);
     }},
};

void pickUpItems(ThirdPhaseController& level, Hero3& hero) {
    takeHits(
        level.getItemArray(), heroBox(hero),
        [&](Enemy3& item) {
            playSound(sounds::pickup);
            for (const ItemEffect& effect : kItemEffects)
                if (effect.kind == item.getCurHP())
                    effect.apply(level, hero);
            return false;
        },
        AfterLeave::SameIndex);
}

} // namespace

// The same pass in every phase.
const PhasePasses<ThirdPhaseController> ThirdPhaseController::kPasses = {
    {}, &ThirdPhaseController::collisionPass};

void ThirdPhaseController::collisionPass() {
    Hero3* h = hero();
    if (!h)
        return;
    Hero3& hero = *h;
    eng::RefPtr<ThirdPhaseController> keep(this);

    // 1. The software boss's body.
    if (softwareBoss && !softwareBoss->isDead)
        shootAt(hero, softwareBoss->getEnemy(), [] {});

    // 2. The generic bosses' bodies. NOTE: after a boss leaves the list, the one that takes its
    // place waits for the next frame.
    for (std::size_t i = 0; i < bossArray->count(); ++i) {
        eng::RefPtr<Boss> boss = bossArray->objectAtIndex(i);
        Enemy3* body = boss->getEnemy();
        // Gone through the bottom edge; it still takes this frame's bullets.
        if (body->getPositionY() < 0)
            removeBossOnce(*this, boss);
        shootAt(hero, body, [&] {
            if (body->isDead)
                removeBossOnce(*this, boss);
        });
    }

    // 3. The generic bosses' bullets.
    for (std::size_t i = 0; i < bossArray->count(); ++i) {
        eng::RefPtr<Boss> boss = bossArray->objectAtIndex(i);
        bulletsAtHero(hero, boss->getBulletArray(), [&](int type, int damage) {
            if (type != 0)
                hitHero(*this, hero, damage);
            else
                wrongMakingHitOn(hero);
        });
    }

    // 4. The items.
    pickUpItems(*this, hero);

    // 5. The software boss's bullets, dead or not.
    if (softwareBoss)
        bulletsAtHero(hero, softwareBoss->getBulletArray(), [&](int type, int damage) {
            if (type != 0)
                hitHero(*this, hero, damage);
            else
                wrongMakingHitOn(hero);
        });

    // 6. The copy boss's bullets, dead or not: books hurt, answers change the hero's bullets.
    if (copyBoss)
        bulletsAtHero(hero, copyBoss->getBulletArray(), [&](int type, int damage) {
            if (type == kWrongAnswer)
                hero.setAnswers(catchWrongAnswer(hero.getAnswers()));
            else if (type == 1)
                hitHero(*this, hero, damage);
            else
                hero.setAnswers(catchRightAnswer(hero.getAnswers()));
        });

    // 7. The copy boss's body.
    if (copyBoss && !copyBoss->isDead)
        shootAt(hero, copyBoss->getEnemy(), [] {});
}
