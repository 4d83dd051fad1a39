// Hero3: President Tam in the third level: the hero sprite (tag 1) and his bullets. Follows the
// finger's movement, fires by himself every 0.2 s in one of three patterns, with bullets that
// are right (type 1, they hurt the bosses) or wrong (type 0, absorbed without effect); blinks
// invincible for 1 s after a hit and explodes at zero IQ.
#pragma once

#include "engine/Engine.h"
#include "level3/BossRules.h"

#include <string>

class Bullet3;

class Hero3 : public eng::Layer {
public:
    static constexpr int kSpriteTag = 1;

    static Hero3* create();
    bool init() override;

    eng::Vec2 getHeroPosition() const;
    eng::RefList<Bullet3>* getBulletArray() const { return bulletArray; }
    int getCurHP() const { return curHP; }
    void setCurHP(int hp) { curHP = hp; }
    int getShootModle() const { return shootModle; }
    void setShootModle(int modle) { shootModle = modle; }
    // The type and picture of the next volleys; bullets in flight keep theirs.
    void setBulletType(int type);
    int getBulletType() const { return bulletType; }

    // The part of his state that answers change, read and written as one.
    AnswerState getAnswers() const { return {rightCopyCount, bulletType, shootModle}; }
    void setAnswers(const AnswerState& answers);

    // One hit: nothing while invincible; otherwise IQ - damage, then the blink or, at zero,
    // the explosion that ends in setDead().
    void cutHP(int damage);
    void setDead();
    void removeInvincible();

    void shootWithShootModle(float dt);
    void removeBulletFormBulletArray(float dt);

    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void describeFields(eng::Fields& out) const override;

    bool dead = false;      // the death animation has ended
    int rightCopyCount = 0; // the copy boss's right answers caught
    int curHP = 5;          // shown as IQ, 0 to 5
    bool invincible = false;
    int shootModle = 1;
    eng::RefPtr<eng::RefList<Bullet3>> bulletArray; // bullets that still collide
    int bulletType = 1;
    std::string bulletName = "herorightbullet.png";

private:
    eng::Sprite* heroSprite() const;
};
