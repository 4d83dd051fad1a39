// HeroLayer: holds the second level's hero (a kind-0 combatant, tag 1) and moves him with the
// finger while its touch input is on. Everything the level knows of the hero goes through here.
#pragma once

#include "engine/Engine.h"

class Isprite;

class HeroLayer : public eng::Layer {
public:
    static constexpr int kHeroTag = 1;

    static HeroLayer* create();
    bool init() override;

    Isprite* getHero() const { return hero; }
    eng::Vec2 getHeroPosition() const;
    eng::Rect getHeroRect() const;
    int getHeroHP() const;
    bool heroIsDead() const;
    bool getHurt(int damage);
    void getMoveable() { setTouchEnabled(true); }
    void stopMove() { setTouchEnabled(false); }
    // A fresh hero at the start; touch input is left as it is.
    bool restart();

    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;

private:
    void addHero();

    Isprite* hero = nullptr; // the child with tag 1
};
