/*
 * Keeps the hero's hit points, caught answers and bullet kind, and supplies the pattern and the
 * bullets for his automatic fire. Answer rules work on a copy of his state that setAnswers writes
 * back, while hits go through cutHP to a blink or to the explosion that ends in setDead.
 */
#include "level3/Hero3.h"

namespace {

constexpr float kFireSeconds = 0.2f;
constexpr int kStartHP = 5;
constexpr const char* kRightBullet = "herorightbullet.png";
constexpr const char* kWrongBullet = "herowrongbullet.png";

} // namespace

Hero3* Hero3::create() {
    return eng::createAndInit<Hero3>();
}

bool Hero3::init() {
    rightCopyCount = 0;
    bulletName = kRightBullet;
    bulletType = 1;
    if (!initHeroLayer("hero.png", kFireSeconds))
        return false;
    curHP = kStartHP;
    shootModle = 1;
    invincible = false;
    dead = false;
    return true;
}

// Type and picture change together because makeBullet reads both; any type but 0 gets the
// right-answer picture.
void Hero3::setBulletType(int type) {
    bulletType = type;
    bulletName = type == 0 ? kWrongBullet : kRightBullet;
}

void Hero3::setAnswers(const AnswerState& answers) {
    rightCopyCount = answers.rightCopyCount;
    setBulletType(answers.bulletType);
    shootModle = answers.shootModle;
}

void Hero3::cutHP(int damage) {
    if (invincible)
        return;
    curHP -= damage;
    // From 5, hits of 1 leave 4, 3, 2 and 1 with a blink each; the fifth reaches 0 and explodes.
    if (curHP > 0) {
        blinkInvincible();
        return;
    }
    // NOTE: he is not invincible while he explodes: another hit starts the explosion again.
    explodeHero([this] { setDead(); });
    // Hides an overshoot: 1 hit point less 3 damage gives -2, stored as 0.
    curHP = 0;
}

void Hero3::setDead() {
    heroSprite()->stopAllActions();
    dead = true;
}

std::span<const HeroShot> Hero3::firePattern() const {
    // The range check guards the four-entry table; an empty span means no bullets.
    if (dead || shootModle < 0 || shootModle > 3)
        return {};
    return kFourWayPatterns[shootModle];
}

Bullet3* Hero3::makeBullet() {
    Bullet3* bullet = Bullet3::creatBullet(bulletName.c_str());
    bullet->setBulletType(bulletType);
    return bullet;
}

void Hero3::describeFields(eng::Fields& out) const {
    out.add("curHP", curHP);
    out.add("invincible", invincible);
    out.add("dead", dead);
    out.add("shootModle", shootModle);
    out.add("bulletType", bulletType);
    out.add("rightCopyCount", rightCopyCount);
    out.add("bullets", static_cast<int>(bulletArray ? bulletArray->count() : 0));
}
