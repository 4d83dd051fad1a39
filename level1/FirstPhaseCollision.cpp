// The first level's per-frame collision pass. What it tests depends on the phase; in phases 5
// and 9 it also holds the timeline by rewriting tick every frame.
//
// Every walk goes by index and re-reads the count, as the lists are changed under it; entries
// that are removed are kept alive by a local reference until the step is done with them.
#include "level1/Bullet.h"
#include "level1/Enemy.h"
#include "level1/FirstPhaseController.h"
#include "level1/Hero.h"
#include "level1/PEBoss.h"
#include "level1/Prop.h"
#include "story/PemNote.h"
#include "ui/MyUILayer.h"

namespace {

constexpr int kPemNoteZ = 1;
constexpr float kPropGoneBelow = -20;

// Stops the node's actions and takes it off the tree.
void removeNode(eng::Node* node) {
    node->stopAllActions();
    node->removeFromParentAndCleanup(true);
}

void showBlood(const Hero* hero) {
    if (MyUILayer* hud = MyUILayer::getShare())
        hud->setHeroBlood(hero->getHeroBlood());
}

// Each entry whose box meets `box` leaves the list and the tree, then onHit() runs; the walk
// stops at once when onHit() returns true.
// NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
template <class T, class OnHit>
void takeHits(eng::RefList<T>* list, const eng::Rect& box, OnHit onHit) {
    for (std::size_t j = 0; j < list->count(); ++j) {
        eng::RefPtr<T> item = list->objectAtIndex(j);
        if (!item->getBoundingBox().intersectsRect(box))
            continue;
        list->removeObject(item);
        removeNode(item);
        if (onHit())
            return;
    }
}

// A pickup that fell out of sight goes; one the hero touches goes after onPick(prop).
// NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
template <class OnPick>
void collectProps(eng::RefList<Prop>* props, const eng::Rect& heroSpriteBox, OnPick onPick) {
    for (std::size_t i = 0; i < props->count(); ++i) {
        eng::RefPtr<Prop> prop = props->objectAtIndex(i);
        const bool fellOut = prop->getPositionY() < kPropGoneBelow;
        if (!fellOut && !prop->getBoundingBox().intersectsRect(heroSpriteBox))
            continue;
        if (!fellOut)
            onPick(*prop);
        removeNode(prop);
        props->removeObject(prop);
    }
}

} // namespace

void FirstPhaseController::checkCollision(float) {
    switch (phase) {
    case 1:
    case 3:
    case 6:
    case 10:
    case 11:
    case 12:
        return; // dialogues and the end
    case 5:
        notebookPictureTest();
        return;
    case 9:
        bossPass();
        return;
    default:
        generalPass();
        return;
    }
}

void FirstPhaseController::notebookPictureTest() {
    eng::Node* picture = getChildByTag(kNotebookPictureTag);
    Hero* player = hero();
    if (!picture || !player)
        return;
    const eng::Node* heroSprite = player->getChildByTag(Hero::kSpriteTag);
    if (picture->getBoundingBox().intersectsRect(heroSprite->getBoundingBox())) {
        removeNode(picture);
        phase = 6;
        tick = 69;
    } else {
        // Holds the timeline: each step raises it to 68, the next frame puts it back.
        tick = 67;
    }
}

void FirstPhaseController::generalPass() {
    Hero* player = hero();
    if (!player)
        return;
    eng::RefList<Bullet>* bullets = player->getBulletArray();
    auto unlist = [this](Enemy* enemy) {
        enemyArray->removeObject(enemy);
        enemyToClear -= 1;
    };

    // A: enemies against hero bullets.
    // NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
    for (std::size_t i = 0; i < enemyArray->count(); ++i) {
        eng::RefPtr<Enemy> enemy = enemyArray->objectAtIndex(i);
        // NOTE: an enemy that has dropped below the bottom still meets the bullets this pass.
        if (enemy->getPositionY() < 0)
            unlist(enemy);
        takeHits(bullets, enemy->getBoundingBox(), [&] {
            enemy->cutHP();
            // Every bullet is used up and hits, but the enemy counts once: only while listed.
            if (enemy->isDead && enemyArray->containsObject(enemy))
                unlist(enemy);
            return false;
        });
    }

    // B: pickups.
    const eng::Rect heroSpriteBox = player->getChildByTag(Hero::kSpriteTag)->getBoundingBox();
    collectProps(propArray, heroSpriteBox, [&](const Prop& prop) {
        if (prop.getPropTag() == Prop::kBulletUpgrade) {
            player->addShootModle();
        } else if (prop.getPropTag() == Prop::kNotebookPage) {
            peBossTipUnlocked = true;
            PemNote* note = PemNote::create();
            note->setLevel(1);
            note->setPeBossTrue();
            note->update();
            if (MyUILayer* hud = MyUILayer::getShare())
                hud->addChild(note, kPemNoteZ);
            eng::Director::getInstance()->pause();
        }
    });

    // C: enemies against the hero.
    const eng::Rect hitBox = player->getHreoBunddingBox();
    // NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
    for (std::size_t i = 0; i < enemyArray->count(); ++i) {
        eng::RefPtr<Enemy> enemy = enemyArray->objectAtIndex(i);
        if (!enemy->getBoundingBox().intersectsRect(hitBox))
            continue;
        enemy->runEnemyDeadAction();
        unlist(enemy);
        player->cutBlood();
        showBlood(player);
        if (player->checkIsDead()) {
            hreoIsDead();
            return;
        }
    }
}

void FirstPhaseController::bossPass() {
    // Holds the timeline for as long as the boss lives.
    tick = 78;
    auto* boss = dynamic_cast<PEBoss*>(getChildByTag(kBossTag));
    Hero* player = hero();
    if (!boss || !player)
        return;

    // NOTE: any pickup raises the fire pattern during the fight, whatever its kind.
    const eng::Rect heroSpriteBox = player->getChildByTag(Hero::kSpriteTag)->getBoundingBox();
    collectProps(propArray, heroSpriteBox, [player](const Prop&) { player->addShootModle(); });

    const eng::Rect bossBox = boss->getBOSSBundingBox();
    takeHits(player->getBulletArray(), bossBox, [&] {
        boss->cutHP();
        if (boss->BossIsDead()) {
            phase = 10;
            tick = 79;
        }
        return false;
    });

    const eng::Rect hitBox = player->getHreoBunddingBox();
    // NOTE: touching the boss kills at once, whatever the blood, even while blinking.
    if (hitBox.intersectsRect(bossBox)) {
        player->setHeroDead();
        if (MyUILayer* hud = MyUILayer::getShare())
            hud->setHeroBlood(0);
        boss->stopBoss();
        hreoIsDead();
        return;
    }

    takeHits(boss->getBulletArray(), hitBox, [&] {
        player->cutBlood();
        showBlood(player);
        if (!player->checkIsDead())
            return false;
        boss->stopBoss();
        hreoIsDead();
        return true;
    });
}
