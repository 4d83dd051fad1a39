// The level's per-frame collision pass: enemies against the hero and his bullets, the enemies'
// bullets and the props against the hero; and the defeat it ends in.
#include "level2/DeadUI2.h"
#include "level2/EnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/Isprite.h"
#include "level2/Item.h"
#include "level2/Level.h"
#include "play/CollisionWalks.h"
#include "play/Sounds.h"
#include "ui/HudLayer.h"

#include <cstdlib>

namespace {

constexpr int kResultZ = 14;
constexpr int kPropDrawOdds = 5;
constexpr int kRandomProps = 3;

} // namespace

void Level::collisionDetection() {
    HeroLayer* heroes = heroLayer;
    Isprite* hero = heroes->getHero();
    const eng::Rect heroBox = heroes->getHeroRect();
    // Each box once a pass: nothing moves while the pass runs.
    heroBulletBoxes.clear();
    for (Item* bullet : *heroBullets)
        heroBulletBoxes.push_back(bullet->getBoundingBox());
    bool over = false; // the hero has fallen: nothing more collides in this pass
    // After each hit on the hero; true when it was his last.
    auto fallen = [&] {
        showHeroBlood();
        if (!heroes->heroIsDead())
            return false;
        gameOver();
        over = true;
        return true;
    };

    for (std::size_t k = 0; k < enemyLayers->count() && !over; ++k) {
        EnemyLayer* layer = enemyLayers->objectAtIndex(k);
        // An enemy shot down leaves the list; the one that takes its index is looked at next.
        dropWhere(
            layer->getEnemyArray(),
            [&](Isprite& enemy) {
                if (over)
                    return false;
                const eng::Rect enemyBox = enemy.getRect();
                // An enemy struck by Rok father is dead while it explodes: it rams nobody.
                if (!enemy.isDead() && enemyBox.intersectsRect(heroBox) && heroes->getHurt(1) &&
                    fallen())
                    return false;
                bool shotDown = false;
                offerHits(heroBullets.get(), heroBulletBoxes, enemyBox, [&](Item& bullet) {
                    if (!collision(&enemy, &bullet))
                        return Offer::Left;
                    destroyHeroBullet(&bullet);
                    if (!enemy.isDead())
                        return Offer::Taken;
                    if (lrand48() % kPropDrawOdds == 0)
                        createProp(static_cast<int>(lrand48() % kRandomProps), enemy.getPosition());
                    shotDown = true;
                    return Offer::Ended;
                });
                return shotDown;
            },
            [layer](Isprite& enemy) { layer->killEnemy(&enemy); }, AfterLeave::SameIndex);
    }
    if (over)
        return;

    offerHits(enemyBullets.get(), heroBox, [&](Item& bullet) {
        if (!collision(hero, &bullet))
            return Offer::Left;
        destroyEnemyBullet(&bullet);
        return fallen() ? Offer::Ended : Offer::Taken;
    });
    if (over)
        return;

    // A prop that the hero touches is used up by collision().
    offerHits(props.get(), heroBox,
              [&](Item& prop) { return collision(hero, &prop) ? Offer::Taken : Offer::Left; });
}

bool Level::collision(Isprite* who, Item* what) {
    if (what->getKind() == Item::kBullet)
        return who->getDamaged(1);
    if (what->getKind() != Item::kProp)
        return false;
    playSound(sounds::pickup);
    switch (what->getEffect()) {
    case Item::kFireUp:
        who->fireUp();
        break;
    case Item::kHitPoint:
        who->HPUp();
        showHeroBlood();
        break;
    case Item::kCallRok:
        if (HudLayer* hud = getHud())
            hud->addCallRokCount();
        break;
    case Item::kNotebookPage:
        catchMiJi();
        break;
    default:
        break;
    }
    removeProp(what);
    return true;
}

void Level::gameOver() {
    stopTimers();
    heroLayer->stopMove();
    // The blink of the fatal hit would show him again when it ends.
    heroLayer->getHero()->stopAllActions();
    heroLayer->getHero()->setVisible(false);
    enemyStopFire();
    heroStopFire();
    pause();
    // NOTE: the HUD's menu stays on under this defeat, unlike the first level's.
    addChild(DeadUI2::create(this), kResultZ);
}
