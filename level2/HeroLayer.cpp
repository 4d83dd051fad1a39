/*
 * Keeps one hero sprite on the layer and passes the level's questions and hits on to him. The
 * plain pointer to him is set in addHero(), which init() and restart() call; the getters use it
 * unchecked, so they need a successful init().
 */
#include "level2/HeroLayer.h"

#include "level2/Isprite.h"
#include "play/FingerDrag.h"

namespace {

constexpr float kStartY = 100;
constexpr int kHeroZ = 1;

} // namespace

HeroLayer* HeroLayer::create() {
    return eng::createAndInit<HeroLayer>();
}

bool HeroLayer::init() {
    if (!eng::Layer::init())
        return false;
    addHero();
    return true;
}

void HeroLayer::addHero() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    hero = Isprite::createIspriteWithKind(Isprite::kHero);
    hero->setPosition(win.width / 2, kStartY);
    addChild(hero, kHeroZ, kHeroTag);
}

eng::Vec2 HeroLayer::getHeroPosition() const {
    return hero->getPosition();
}

eng::Rect HeroLayer::getHeroRect() const {
    return hero->getRect();
}

int HeroLayer::getHeroHP() const {
    return hero->getHP();
}

bool HeroLayer::heroIsDead() const {
    return hero->isDead();
}

bool HeroLayer::getHurt(int damage) {
    return hero->getDamaged(damage);
}

bool HeroLayer::restart() {
    // The old hero leaves before addHero() makes the next, so tag 1 names one child. HP and fire
    // pattern start again from the kind table.
    hero->stopAllActions();
    removeChild(hero, true);
    addHero();
    return true;
}

void HeroLayer::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    // An empty list has no front() to read. Of several fingers, the first one moves him.
    if (touches.empty())
        return;
    eng::Node* sprite = getChildByTag(kHeroTag);
    if (!sprite)
        return;
    sprite->setPosition(followFinger(sprite->getPosition(), *touches.front(),
                                     eng::Director::getInstance()->getWinSize()));
}
