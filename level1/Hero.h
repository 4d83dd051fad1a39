// Hero: President Tam in the first level: the hero sprite (tag 1) and his bullets. Fires by
// himself every 0.3 s in one of three patterns, loses a point of blood and a fire pattern at a
// hit, then blinks invincible for 1 s or explodes at zero blood.
#pragma once

#include "level1/Bullet.h"
#include "play/PhaseHeroLayer.h"

class Hero : public PhaseHeroLayer<Bullet> {
public:
    static Hero* create();
    bool init() override;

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
    // A 50 x 25 box at the hero's feet, whatever the picture's size.
    eng::Rect getHreoBunddingBox() const;

    void describeFields(eng::Fields& out) const override;

    int blood = 5; // hits left, shown as IQ; 0 means dead
    // shootModle: fire pattern 1 to 3; any other value fires nothing.

protected:
    std::span<const HeroShot> firePattern() const override;
    Bullet* makeBullet() override;
};
