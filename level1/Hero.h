// Hero: President Tam in the first level: the hero sprite (tag 1) and his bullets. Follows the
// finger's movement, fires by himself every 0.3 s in one of three patterns, blinks invincible
// for 1 s after a hit and explodes at zero blood.
#pragma once

#include "engine/Engine.h"

class Bullet;

class Hero : public eng::Layer {
public:
    static constexpr int kSpriteTag = 1;

    static Hero* create();
    bool init() override;
    ~Hero() override;

    eng::Vec2 getHeroPosition() const;
    eng::RefList<Bullet>* getBulletArray() const { return bulletArray; }
    int getHeroBlood() const { return blood; }
    bool checkIsDead() const { return dead; }

    void addShootModle();
    void cutShootModle();
    // One hit: nothing while invincible; otherwise a point of blood and a fire pattern, then
    // death at zero or a 1 s blink.
    void cutBlood();
    void setHeroDead();
    void runHeroDeadAction();
    void deleteHero();
    void removeInvincible();
    // A 50 x 25 box at the hero's feet, whatever the picture's size.
    eng::Rect getHreoBunddingBox() const;

    void shootWithShootModle(float dt);
    void removeBulletFormBulletArray(float dt);

    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void describeFields(eng::Fields& out) const override;

    int blood = 5;           // hits left, shown as IQ; 0 means dead
    bool invincible = false; // from a hit until its blink ends
    bool dead = false;
    int shootModle = 2; // fire pattern 1 to 3; any other value fires nothing
    eng::RefList<Bullet>* bulletArray = nullptr; // retained; bullets that still collide

private:
    eng::Sprite* heroSprite() const;
};
