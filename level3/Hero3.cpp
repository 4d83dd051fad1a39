#include "level3/Hero3.h"

#include "level1/Explosion.h"
#include "level3/Bullet3.h"

namespace {

constexpr float kFireSeconds = 0.2f;
constexpr float kBulletRise = 1000;
// Bullets leave the list this far above the top edge; their nodes fly on to the move's end.
constexpr float kBulletGoneAbove = 30;
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinks = 5;
constexpr int kStartHP = 5;
constexpr const char* kRightBullet = "herorightbullet.png";
constexpr const char* kWrongBullet = "herowrongbullet.png";

} // namespace

Hero3* Hero3::create() {
    return eng::createAndInit<Hero3>();
}

bool Hero3::init() {
    if (!eng::Layer::init())
        return false;
    rightCopyCount = 0;
    bulletName = kRightBullet;
    bulletType = 1;

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("hero.png");
    sprite->setPosition(win.width / 2, win.height / 5);
    addChild(sprite, 1, kSpriteTag);

    curHP = kStartHP;
    shootModle = 1;
    invincible = false;
    dead = false;
    bulletArray = eng::RefList<Bullet3>::create();

    schedule(&Hero3::shootWithShootModle, kFireSeconds);
    schedule(&Hero3::removeBulletFormBulletArray, 0);
    setTouchEnabled(true);
    return true;
}

eng::Sprite* Hero3::heroSprite() const {
    return static_cast<eng::Sprite*>(getChildByTag(kSpriteTag));
}

eng::Vec2 Hero3::getHeroPosition() const {
    return heroSprite()->getPosition();
}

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
    if (curHP > 0) {
        invincible = true;
        heroSprite()->runAction(
            eng::Sequence::create(eng::Blink::create(kBlinkSeconds, kBlinks),
                                  eng::CallFunc::create([this] { removeInvincible(); })));
        return;
    }
    // NOTE: he is not invincible while he explodes: another hit starts the explosion again.
    explodeThen(heroSprite(), [this] { setDead(); });
    curHP = 0;
}

void Hero3::setDead() {
    heroSprite()->stopAllActions();
    dead = true;
}

void Hero3::removeInvincible() {
    invincible = false;
}

void Hero3::shootWithShootModle(float) {
    if (dead || shootModle < 0 || shootModle > 3)
        return;
    fireVolley(
        {this, bulletArray, getHeroPosition(), kBulletRise, bulletName.c_str(), bulletType, false},
        kFourWayPatterns[shootModle]);
}

void Hero3::removeBulletFormBulletArray(float) {
    const float top = eng::Director::getInstance()->getWinSize().height + kBulletGoneAbove;
    // NOTE: a removal lets the next bullet slip into this index unseen; it waits a frame.
    for (std::size_t i = 0; i < bulletArray->count(); ++i)
        if (bulletArray->objectAtIndex(i)->getPositionY() > top)
            bulletArray->removeObjectAtIndex(i);
}

void Hero3::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    if (touches.empty())
        return;
    const eng::Touch* touch = touches.front();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Vec2 next = getHeroPosition() + (touch->getLocation() - touch->getPreviousLocation());
    if (next.x >= win.width)
        next.x = win.width;
    else if (next.x <= 0)
        next.x = 0;
    if (next.y >= win.height)
        next.y = win.height;
    else if (next.y <= 0)
        next.y = 0;
    heroSprite()->setPosition(next);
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
