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

    // A: enemies against hero bullets.
    // NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
    for (std::size_t i = 0; i < enemyArray->count(); ++i) {
        eng::RefPtr<Enemy> enemy = enemyArray->objectAtIndex(i);
        if (enemy->getPositionY() < 0) {
            enemyArray->removeObject(enemy);
            enemyToClear -= 1;
        }
        const eng::Rect enemyBox = enemy->getBoundingBox();
        // NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
        for (std::size_t j = 0; j < bullets->count(); ++j) {
            eng::RefPtr<Bullet> bullet = bullets->objectAtIndex(j);
            if (!bullet->getBoundingBox().intersectsRect(enemyBox))
                continue;
            bullets->removeObject(bullet);
            removeNode(bullet);
            enemy->cutHP();
            // Every bullet is used up and hits, but the enemy counts once: only while listed.
            if (enemy->isDead && enemyArray->containsObject(enemy)) {
                enemyToClear -= 1;
                enemyArray->removeObject(enemy);
            }
        }
    }

    // B: pickups.
    const eng::Rect heroSpriteBox = player->getChildByTag(Hero::kSpriteTag)->getBoundingBox();
    // NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
    for (std::size_t i = 0; i < propArray->count(); ++i) {
        eng::RefPtr<Prop> prop = propArray->objectAtIndex(i);
        if (prop->getPositionY() < kPropGoneBelow) {
            removeNode(prop);
            propArray->removeObject(prop);
            continue;
        }
        if (!prop->getBoundingBox().intersectsRect(heroSpriteBox))
            continue;
        if (prop->getPropTag() == Prop::kBulletUpgrade) {
            player->addShootModle();
        } else if (prop->getPropTag() == Prop::kNotebookPage) {
            peBossTipUnlocked = true;
            PemNote* note = PemNote::create();
            note->setLevel(1);
            note->setPeBossTrue();
            note->update();
            if (MyUILayer* hud = MyUILayer::getShare())
                hud->addChild(note, kPemNoteZ);
            eng::Director::getInstance()->pause();
        }
        removeNode(prop);
        propArray->removeObject(prop);
    }

    // C: enemies against the hero.
    const eng::Rect hitBox = player->getHreoBunddingBox();
    // NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
    for (std::size_t i = 0; i < enemyArray->count(); ++i) {
        eng::RefPtr<Enemy> enemy = enemyArray->objectAtIndex(i);
        if (!enemy->getBoundingBox().intersectsRect(hitBox))
            continue;
        enemy->runEnemyDeadAction();
        enemyArray->removeObject(enemy);
        enemyToClear -= 1;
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

    // Any pickup raises the fire pattern during the fight, whatever its kind.
    const eng::Rect heroSpriteBox = player->getChildByTag(Hero::kSpriteTag)->getBoundingBox();
    // NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
    for (std::size_t i = 0; i < propArray->count(); ++i) {
        eng::RefPtr<Prop> prop = propArray->objectAtIndex(i);
        if (prop->getPositionY() < kPropGoneBelow) {
            removeNode(prop);
            propArray->removeObject(prop);
        } else if (prop->getBoundingBox().intersectsRect(heroSpriteBox)) {
            player->addShootModle();
            removeNode(prop);
            propArray->removeObject(prop);
        }
    }

    eng::RefList<Bullet>* bullets = player->getBulletArray();
    const eng::Rect bossBox = boss->getBOSSBundingBox();
    // NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
    for (std::size_t j = 0; j < bullets->count(); ++j) {
        eng::RefPtr<Bullet> bullet = bullets->objectAtIndex(j);
        if (!bullet->getBoundingBox().intersectsRect(bossBox))
            continue;
        bullets->removeObject(bullet);
        removeNode(bullet);
        boss->cutHP();
        if (boss->BossIsDead()) {
            phase = 10;
            tick = 79;
        }
    }

    const eng::Rect hitBox = player->getHreoBunddingBox();
    // Touching the boss kills at once, whatever the blood, even while blinking.
    if (hitBox.intersectsRect(bossBox)) {
        player->setHeroDead();
        if (MyUILayer* hud = MyUILayer::getShare())
            hud->setHeroBlood(0);
        boss->stopBoss();
        hreoIsDead();
        return;
    }

    eng::RefList<eng::Sprite>* shots = boss->getBulletArray();
    // NOTE: a removal lets the next entry slip into this index unseen; it waits a frame.
    for (std::size_t j = 0; j < shots->count(); ++j) {
        eng::RefPtr<eng::Sprite> shot = shots->objectAtIndex(j);
        if (!shot->getBoundingBox().intersectsRect(hitBox))
            continue;
        shots->removeObject(shot);
        removeNode(shot);
        player->cutBlood();
        showBlood(player);
        if (player->checkIsDead()) {
            boss->stopBoss();
            hreoIsDead();
            return;
        }
    }
}
