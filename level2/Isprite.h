// Isprite: every combatant of the second level, the hero included: a sheet sprite with a kind,
// hit points, a fire pattern, a facing and two speeds, all taken from one table by kind.
#pragma once

#include "engine/Engine.h"

// One row of the kind table.
struct SpriteKind {
    int kind;
    const char* frame;
    int hp;
    int direction;   // degrees, counter-clockwise from +x: 90 up, 270 down
    int bulletSpeed; // seconds a bullet takes for its 1000-point course
    int flyingSpeed; // points a second on a straight course
    int fireKind;    // fire pattern 0 to 6
};

// The row of `kind`, or null when it is not a kind.
const SpriteKind* findSpriteKind(int kind);

class Isprite : public eng::Sprite {
public:
    static constexpr int kHero = 0;

    static Isprite* createIspriteWithKind(int kind);
    using eng::Sprite::init;
    bool init(int kind);

    virtual int getKind() const { return kind; }
    virtual int getMaxHP() const { return maxHP; }
    virtual void setMaxHP(int value) { maxHP = value; }
    virtual int getHP() const { return HP; }
    virtual void setHP(int value) { HP = value; }
    virtual int getMaxFK() const { return maxFK; }
    virtual void setMaxFK(int value) { maxFK = value; }
    virtual int getFireKind() const { return fireKind; }
    virtual void setFireKind(int value) { fireKind = value; }
    virtual int getSpetial() const { return spetial; }
    virtual void setSpetial(int value) { spetial = value; }
    virtual int getDirection() const { return direction; }
    virtual int getFlyingSpeed() const { return flyingSpeed; }
    virtual int getBulletSpeed() const { return bulletSpeed; }

    bool isDead() const { return dead; }
    void HPUp();
    void fireUp();
    // Unreachable until getNormal(); a blink that ends meanwhile leaves it so.
    void getUnReachable();
    void getNormal();
    // One hit; false (and nothing changes) while unreachable or dead. The hero blinks for 1 s
    // after a hit that counts and cannot be hurt meanwhile.
    bool getDamaged(int damage);
    // Dead without a hit: fires no more and takes no hits (the strike of Rok father).
    void strikeDown();
    // The hero's box is a 40 x 40 square on him; everyone else's is the picture's.
    eng::Rect getRect() const;
    eng::Vec2 getBulletPos() const { return getPosition(); }
    // A new explosion; the caller runs it.
    static eng::Animate* getDeadAction();
    // The blink of a hit that counts (1 s, 3 blinks): the hero's, the elective boss's.
    static eng::Blink* createHitBlink();

    void describeFields(eng::Fields& out) const override;

    bool dead = false;
    int kind = 0;
    int maxHP = 0;
    int HP = 0;
    int maxFK = 4;
    int fireKind = 0;
    int spetial = 0; // 1 while it cannot be hurt
    int direction = 0;
    int flyingSpeed = 0;
    int bulletSpeed = 0;

private:
    void endBlink();
    bool heldUnreachable = false; // by getUnReachable(), not by a blink
};
