// Hero3: President Tam in the third level. Fires by himself every 0.2 s in one of three
// patterns, with bullets that are right (type 1, they hurt the bosses) or wrong (type 0,
// absorbed without effect); loses IQ when hit and explodes at zero, and only when the
// explosion has ended is he dead.
#pragma once

#include "level3/BossRules.h"
#include "level3/Bullet3.h"
#include "play/PhaseHeroLayer.h"

#include <string>

class Hero3 : public PhaseHeroLayer<Bullet3> {
public:
    static Hero3* create();
    bool init() override;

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

    void describeFields(eng::Fields& out) const override;

    int rightCopyCount = 0; // the copy boss's right answers caught
    int curHP = 5;          // shown as IQ, 0 to 5
    int bulletType = 1;
    std::string bulletName = "herorightbullet.png";

protected:
    std::span<const HeroShot> firePattern() const override;
    Bullet3* makeBullet() override;
};
