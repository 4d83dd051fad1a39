// The first level's per-frame collision pass. What it tests depends on the phase; while the
// notebook picture falls and while the boss lives it also holds the timeline by rewriting tick
// every frame.
#include "level1/Bullet.h"
#include "level1/Enemy.h"
#include "level1/FirstPhaseController.h"
#include "level1/Hero.h"
#include "level1/MyUILayer.h"
#include "level1/PEBoss.h"
#include "level1/Prop.h"
#include "play/CollisionWalks.h"

namespace {

constexpr float kPropGoneBelow = -20;

void showBlood(const Hero* hero) {
    if (MyUILayer* hud = MyUILayer::getShare())
        hud->setHeroBlood(hero->getHeroBlood());
}

// The phases with a pass of their own, or with none (null).
constexpr PhasePass<FirstPhaseController> kPassByPhase[] = {
    {FirstPhaseController::kOpeningPhase, nullptr},
    {FirstPhaseController::kWhistleDialoguePhase, nullptr},
    {FirstPhaseController::kNotebookPicturePhase, &FirstPhaseController::notebookPictureTest},
    {FirstPhaseController::kNotebookDialoguePhase, nullptr},
    {FirstPhaseController::kBossPhase, &FirstPhaseController::bossPass},
    {FirstPhaseController::kEndingDialoguePhase, nullptr},
    {FirstPhaseController::kWonPhase, nullptr},
    // Never entered; quiet like the end should it ever be.
    {FirstPhaseController::kWonPhase + 1, nullptr},
};

} // namespace

// Every other phase gets the general pass.
const PhasePasses<FirstPhaseController> FirstPhaseController::kPasses = {
    kPassByPhase, &FirstPhaseController::generalPass};

void FirstPhaseController::notebookPictureTest() {
    eng::Node* picture = getChildByTag(kNotebookPictureTag);
    Hero* player = hero();
    if (!picture || !player)
        return;
    const eng::Node* heroSprite = player->getChildByTag(Hero::kSpriteTag);
    if (picture->getBoundingBox().intersectsRect(heroSprite->getBoundingBox())) {
        removeNode(picture);
        phase = kNotebookDialoguePhase;
        tick = tickBefore(kNotebookDialoguePhase);
    } else {
        tick = holdTick(kNotebookPicturePhase);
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
        takeHits(bullets, enemy->getBoundingBox(), [&](Bullet&) {
            enemy->cutHP();
            // Every bullet is used up and hits, but the enemy counts once: only while listed.
            if (enemy->isDead && enemyArray->containsObject(enemy))
                unlist(enemy);
            return false;
        });
    }

    // B: pickups.
    const eng::Rect heroSpriteBox = player->getChildByTag(Hero::kSpriteTag)->getBoundingBox();
    collectProps(propArray.get(), heroSpriteBox, kPropGoneBelow, [&](const Prop& prop) {
        if (prop.getPropTag() == Prop::kBulletUpgrade) {
            player->addShootModle();
        } else if (prop.getPropTag() == Prop::kNotebookPage) {
            peBossTipUnlocked = true;
            if (MyUILayer* hud = MyUILayer::getShare())
                hud->openNotebook();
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
    tick = holdTick(kBossPhase);
    auto* boss = dynamic_cast<PEBoss*>(getChildByTag(kBossTag));
    Hero* player = hero();
    if (!boss || !player)
        return;

    // NOTE: any pickup raises the fire pattern during the fight, whatever its kind.
    const eng::Rect heroSpriteBox = player->getChildByTag(Hero::kSpriteTag)->getBoundingBox();
    collectProps(propArray.get(), heroSpriteBox, kPropGoneBelow,
                 [player](const Prop&) { player->addShootModle(); });

    const eng::Rect bossBox = boss->getBOSSBundingBox();
    takeHits(player->getBulletArray(), bossBox, [&](Bullet&) {
        boss->cutHP();
        if (boss->BossIsDead()) {
            phase = kEndingDialoguePhase;
            tick = tickBefore(kEndingDialoguePhase);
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

    takeHits(boss->getBulletArray(), hitBox, [&](eng::Sprite&) {
        player->cutBlood();
        showBlood(player);
        if (!player->checkIsDead())
            return false;
        boss->stopBoss();
        hreoIsDead();
        return true;
    });
}
