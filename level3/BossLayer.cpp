#include "level3/BossLayer.h"

#include "level3/Hero3.h"

namespace {

constexpr float kBulletGoneAbove = 30;
constexpr float kBulletFall = -1000;
constexpr float kBelowTop = 100;
constexpr float kGlideSeconds = 2.0f;
constexpr int kHeroTag = 1;

} // namespace

float clampAimX(float x, float w) {
    if (x > w)
        x = w - 10;
    if (x < 0)
        x = 10;
    return x;
}

bool BossLayer::initBoss(const char* name, int hp) {
    if (!eng::Layer::init())
        return false;
    enemy = nullptr;
    enemyName = name;
    bodyHP = hp;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    Enemy3* body = getEnemy();
    if (!body)
        return false;
    body->setPosition(win.width / 4, win.height);
    addChild(body, 1, kBodyTag);
    bulletArray = eng::RefList<Bullet3>::create();
    setTouchEnabled(false);
    return true;
}

Enemy3* BossLayer::getEnemy() {
    if (!enemy)
        enemy = Enemy3::creatEnemy(enemyName.c_str(), bodyHP);
    return enemy;
}

eng::Vec2 BossLayer::getBossPosition() const {
    return enemy ? enemy->getPosition() : eng::Vec2{};
}

void BossLayer::removeBulletFormBulletArray(float) {
    const float top = eng::Director::getInstance()->getWinSize().height + kBulletGoneAbove;
    for (std::size_t i = 0; i < bulletArray->count();) {
        if (bulletArray->objectAtIndex(i)->getPositionY() > top)
            bulletArray->removeObjectAtIndex(i);
        else
            ++i;
    }
}

void BossLayer::fireFromBody(const Volley& volley, const char* frame) {
    eng::Node* body = bodyNode();
    if (!body)
        return;
    fireVolley({this, bulletArray, body->getPosition(), kBulletFall, frame, 1, true}, volley);
}

void BossLayer::followHeroAlongTop() {
    eng::Node* body = bodyNode();
    if (!body)
        return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Node* parent = getParent();
    auto* hero = parent ? dynamic_cast<Hero3*>(parent->getChildByTag(kHeroTag)) : nullptr;
    const float x = clampAimX(hero ? hero->getHeroPosition().x : body->getPositionX(), win.width);
    body->runAction(
        eng::Sequence::create(eng::MoveTo::create(kGlideSeconds, {x, win.height - kBelowTop}),
                              eng::CallFunc::create([this] { followHeroAlongTop(); })));
}

void BossLayer::clearBullets() {
    while (!bulletArray->empty()) {
        eng::RefPtr<Bullet3> bullet = bulletArray->objectAtIndex(0);
        bullet->stopAllActions();
        bullet->removeFromParentAndCleanup(true);
        bulletArray->removeObjectAtIndex(0);
    }
}
