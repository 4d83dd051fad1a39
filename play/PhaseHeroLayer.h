// PhaseHeroLayer<BulletT>: what the first and third levels' hero layers are (the second
// level's HeroLayer is a class of its own). The hero sprite (tag 1) follows the finger's
// movement wherever the finger is, clamped to the window; bullets leave by themselves
// at a fixed interval in the level's fire pattern, 20 points above the hero, climbing 1000
// points; they stay listed (and collide) until they pass 30 points above the top. A hit makes
// the hero blink invincible for 1 s; death is the shared explosion on the hero sprite.
//
// A level's hero states its picture and fire interval, its patterns and its bullets:
//
//   bool Hero3::init() { return initHeroLayer("hero.png", 0.2f); }
//   std::span<const HeroShot> Hero3::firePattern() const { return kShots[shootModle]; }
//   Bullet3* Hero3::makeBullet() { return Bullet3::creatBullet(bulletName.c_str()); }
#pragma once

#include "engine/Engine.h"
#include "play/Explosion.h"
#include "play/FingerDrag.h"
#include "play/Sounds.h"

#include <functional>
#include <span>
#include <utility>
#include <vector>

struct HeroShot {
    float dx;      // start beside the hero
    float drift;   // sideways part of the move
    float seconds; // how long the move takes
};

template <class BulletT> class PhaseHeroLayer : public eng::Layer {
public:
    static constexpr int kSpriteTag = 1;

    eng::Vec2 getHeroPosition() const { return heroSprite()->getPosition(); }
    eng::RefList<BulletT>* getBulletArray() const { return bulletArray; }
    void removeInvincible() { invincible = false; }

    // The fire timer's step: one volley of firePattern().
    void shootWithShootModle(float dt);
    // Bullets above the top leave the list; their nodes fly on to their move's end.
    void removeBulletFormBulletArray(float dt);

    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;

    bool invincible = false; // from a hit until its blink ends
    bool dead = false;
    int shootModle = 0;                             // the fire pattern
    eng::RefPtr<eng::RefList<BulletT>> bulletArray; // bullets that still collide

protected:
    // The base layer, the hero sprite from `frame` at (W / 2, H / 5), the bullet list, the fire
    // timer every `fireSeconds` and the cleanup every frame, touch on.
    bool initHeroLayer(const char* frame, float fireSeconds);

    // The volley of the current state, in order of creation (empty: no fire).
    virtual std::span<const HeroShot> firePattern() const = 0;
    // One bullet of this hero, ready to be placed.
    virtual BulletT* makeBullet() = 0;

    // A hit that leaves the hero alive: its sound, then invincible until a blink of 5 over 1 s
    // ends.
    void blinkInvincible();
    // The explosion on the hero sprite, heard as the hero's death, then `then`.
    void explodeHero(std::function<void()> then) {
        explodeThen(heroSprite(), std::move(then), sounds::heroDeath);
    }
    eng::Sprite* heroSprite() const { return static_cast<eng::Sprite*>(getChildByTag(kSpriteTag)); }

private:
    static constexpr float kMuzzleAbove = 20;
    static constexpr float kBulletRise = 1000;
    static constexpr float kBulletGoneAbove = 30;
    static constexpr float kBlinkSeconds = 1.0f;
    static constexpr int kBlinks = 5;
};

template <class BulletT>
bool PhaseHeroLayer<BulletT>::initHeroLayer(const char* frame, float fireSeconds) {
    if (!eng::Layer::init())
        return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(win.width / 2, win.height / 5);
    addChild(sprite, 1, kSpriteTag);
    bulletArray = eng::RefList<BulletT>::create();
    schedule(&PhaseHeroLayer::shootWithShootModle, fireSeconds);
    schedule(&PhaseHeroLayer::removeBulletFormBulletArray, 0);
    setTouchEnabled(true);
    return true;
}

template <class BulletT> void PhaseHeroLayer<BulletT>::shootWithShootModle(float) {
    const eng::Vec2 at = getHeroPosition();
    const std::span<const HeroShot> volley = firePattern();
    if (!volley.empty())
        playSound(sounds::heroShot); // one sound for the volley, however many shots
    for (const HeroShot& shot : volley) {
        BulletT* bullet = makeBullet();
        bullet->setPosition(at.x + shot.dx, at.y + kMuzzleAbove);
        bullet->setRunAction(eng::MoveBy::create(shot.seconds, {shot.drift, kBulletRise}));
        addChild(bullet);
        bulletArray->addObject(bullet);
    }
}

template <class BulletT> void PhaseHeroLayer<BulletT>::removeBulletFormBulletArray(float) {
    const float top = eng::Director::getInstance()->getWinSize().height + kBulletGoneAbove;
    // NOTE: a removal lets the next bullet slip into this index unseen; it waits a frame.
    for (std::size_t i = 0; i < bulletArray->count(); ++i)
        if (bulletArray->objectAtIndex(i)->getPositionY() > top)
            bulletArray->removeObjectAtIndex(i);
}

template <class BulletT>
void PhaseHeroLayer<BulletT>::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    if (touches.empty())
        return;
    heroSprite()->setPosition(followFinger(getHeroPosition(), *touches.front(),
                                           eng::Director::getInstance()->getWinSize()));
}

template <class BulletT> void PhaseHeroLayer<BulletT>::blinkInvincible() {
    playSound(sounds::heroHit);
    invincible = true;
    heroSprite()->runAction(
        eng::Sequence::create(eng::Blink::create(kBlinkSeconds, kBlinks),
                              eng::CallFunc::create([this] { removeInvincible(); })));
}
