/*
 * Fills a combatant's numbers from its kind's table row and keeps the rules for being hurt.
 * getDamaged() turns a hit away while spetial is 1 or the sprite is dead; otherwise it takes the
 * hit points, starts the hero's blink and picks the sound. Both a blink and getUnReachable() set
 * spetial, and heldUnreachable tells them apart, so that the end of a blink cannot cancel a hold.
 */
#include "level2/Isprite.h"

#include "play/Explosion.h"
#include "play/RunThen.h"
#include "play/Sounds.h"

namespace {

constexpr int kTopFireKind = 4;
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinks = 3;
constexpr float kHeroBox = 40;

// There is no kind 2, so init() fails for it. Keep flyingSpeed nonzero: EnemyLayer::autoAction()
// divides 1000 by it.
constexpr SpriteKind kKinds[] = {
    {0, "hero1.png", 5, 90, 3, 50, 1},    {1, "HUDIE.png", 5, 270, 6, 50, 1},
    {3, "enemy2.png", 3, 270, 6, 300, 0}, {4, "enemy1.png", 30, 90, 6, 300, 0},
    {5, "wr.png", 50, 270, 6, 25, 0},     {6, "lis.png", 50, 270, 6, 25, 1},
    {7, "SUI.png", 50, 270, 6, 25, 0},    {8, "read.png", 50, 270, 6, 25, 1},
    {9, "tra.png", 50, 270, 6, 25, 0},    {10, "ch.png", 50, 270, 6, 25, 1},
    {11, "C4.png", 8, 270, 6, 25, 0},     {12, "C6.png", 200, 270, 6, 25, 6},
    {13, "TV.png", 8, 270, 6, 25, 0},     {14, "TU.png", 3, 270, 6, 50, 0},
    {15, "GA.png", 3, 270, 6, 50, 0},     {16, "SS.png", 8, 270, 6, 50, 0},
    {17, "KU.png", 8, 270, 6, 300, 5},
};

} // namespace

const SpriteKind* findSpriteKind(int kind) {
    for (const SpriteKind& row : kKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

Isprite* Isprite::createIspriteWithKind(int kind) {
    return eng::createAndInit<Isprite>(kind);
}

bool Isprite::init(int kind) {
    dead = false;
    this->kind = kind;
    spetial = 0;
    maxFK = kTopFireKind;
    const SpriteKind* row = findSpriteKind(kind);
    if (!row)
        return false;
    HP = maxHP = row->hp;
    direction = row->direction;
    bulletSpeed = row->bulletSpeed;
    flyingSpeed = row->flyingSpeed;
    fireKind = row->fireKind;
    return initWithSpriteFrameName(row->frame);
}

void Isprite::HPUp() {
    if (HP < maxHP)
        HP += 1;
}

void Isprite::fireUp() {
    // Kinds 12 and 17 start at 6 and 5, above the cap of 4, and stay there.
    if (fireKind < maxFK)
        fireKind += 1;
}

void Isprite::getUnReachable() {
    spetial = 1;
    heldUnreachable = true;
}

// Ends the protection at once, even while a blink is still running.
void Isprite::getNormal() {
    spetial = 0;
    heldUnreachable = false;
}

void Isprite::endBlink() {
    if (!heldUnreachable)
        spetial = 0;
}

bool Isprite::getDamaged(int damage) {
    if (spetial == 1 || dead)
        return false;
    HP -= damage;
    if (kind == kHero) {
        // Set before the blink starts, so a second hit in the same tick is already turned away.
        spetial = 1;
        runThen(this, createHitBlink(), [this] { endBlink(); });
    }
    // HP can pass below zero: 3 damage at 1 hit point leaves -2.
    if (HP <= 0) {
        fireKind = 0;
        dead = true;
    }
    // An enemy's fall is heard in its explosion; the hero's in this hit.
    if (kind == kHero)
        playSound(dead ? sounds::heroDeath : sounds::heroHit);
    else if (!dead)
        playSound(sounds::enemyHit);
    return true;
}

// HP keeps its value here, so isDead() is the test for death, not HP.
void Isprite::strikeDown() {
    fireKind = 0;
    dead = true;
}

eng::Rect Isprite::getRect() const {
    if (kind == kHero) {
        const eng::Vec2 at = getPosition();
        // A hero at (100, 200) gets a box whose corner is at (80, 180).
        return {at.x - kHeroBox / 2, at.y - kHeroBox / 2, kHeroBox, kHeroBox};
    }
    return getBoundingBox();
}

eng::Blink* Isprite::createHitBlink() {
    return eng::Blink::create(kBlinkSeconds, kBlinks);
}

eng::Animate* Isprite::getDeadAction() {
    return createExplosion();
}

void Isprite::describeFields(eng::Fields& out) const {
    out.add("kind", kind);
    out.add("HP", HP);
    out.add("maxHP", maxHP);
    out.add("fireKind", fireKind);
    out.add("spetial", spetial);
    out.add("dead", dead);
}
