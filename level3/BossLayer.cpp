/*
 * Keeps one body and its bullets, and gives the bosses their firing, gliding and clean-up.
 * initBoss must run first, since it makes the bullet list and stores the arena. Firing and gliding
 * need the body to be a child of this layer, while the kept reference still gives its position
 * after it has left.
 */
#include "level3/BossLayer.h"

#include "level3/Hero3.h"

namespace {

constexpr float kBulletGoneAbove = 30;
constexpr float kMuzzleAbove = 20;
constexpr float kBulletFall = -1000;
constexpr float kBelowTop = 100;
constexpr float kGlideSeconds = 2.0f;

} // namespace

// With w 480, 500 becomes 470 and -5 becomes 10, while 0 to 480 pass unchanged, so 3 stays 3.
float clampAimX(float x, float w) {
    if (x > w)
        x = w - 10;
    if (x < 0)
        x = 10;
    return x;
}

bool BossLayer::initBoss(const char* name, int hp, BossArena& level) {
    if (!eng::Layer::init())
        return false;
    arena = &level;
    enemy = nullptr;
    // Name and hit points must be stored before getEnemy, which builds the body from them once and
    // afterwards returns that same body.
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
    // A body at the top edge H fires from H + 20, under this H + 30 limit, so its bullets stay
    // listed.
    const float top = eng::Director::getInstance()->getWinSize().height + kBulletGoneAbove;
    for (std::size_t i = 0; i < bulletArray->count();) {
        if (bulletArray->objectAtIndex(i)->getPositionY() > top)
            bulletArray->removeObjectAtIndex(i);
        else
            ++i;
    }
}

void BossLayer::launch(const char* frame, int type, eng::Vec2 start, eng::Vec2 by, float seconds) {
    Bullet3* bullet = Bullet3::creatBullet(frame);
    bullet->setPosition(start);
    bullet->setBulletType(type);
    // A bullet whose course has ended leaves the list as well as the screen; the list holds it
    // through its own removal.
    eng::RefList<Bullet3>* list = bulletArray;
    bullet->setRunAction(eng::MoveBy::create(seconds, by),
                         [list, bullet] { list->removeObject(bullet); });
    addChild(bullet);
    bulletArray->addObject(bullet);
}

void BossLayer::fireFromBody(std::span<const Shot> volley, const char* frame) {
    eng::Node* body = bodyNode();
    if (!body)
        return;
    const eng::Vec2 at = body->getPosition();
    const float w = eng::Director::getInstance()->getWinSize().width;
    // A shot with drift 10 and driftOfW 0.5 in a window 480 wide drifts 250 sideways while falling
    // 1000.
    for (const Shot& shot : volley)
        launch(shot.frame ? shot.frame : frame, shot.type, {at.x + shot.dx, at.y + kMuzzleAbove},
               {shot.drift + shot.driftOfW * w, kBulletFall}, shot.seconds);
}

void BossLayer::fireFromBody(std::span<const HeroShot> pattern, const char* frame) {
    eng::Node* body = bodyNode();
    if (!body)
        return;
    const eng::Vec2 at = body->getPosition();
    for (const HeroShot& shot : pattern)
        launch(frame, 1, {at.x + shot.dx, at.y + kMuzzleAbove}, {shot.drift, kBulletFall},
               shot.seconds);
}

void BossLayer::followHeroAlongTop() {
    eng::Node* body = bodyNode();
    if (!body)
        return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const Hero3* hero = arena->bossTarget();
    // Without a hero the boss keeps its own x, clamped. The aim is read once per two-second glide,
    // so it trails a moving hero.
    const float x = clampAimX(hero ? hero->getHeroPosition().x : body->getPositionX(), win.width);
    body->runAction(
        eng::Sequence::create(eng::MoveTo::create(kGlideSeconds, {x, win.height - kBelowTop}),
                              eng::CallFunc::create([this] { followHeroAlongTop(); })));
}

void BossLayer::clearBullets() {
    while (!bulletArray->empty()) {
        // Held so the bullet outlives both removals; stopping its actions first keeps the
        // end-of-course callback from running.
        eng::RefPtr<Bullet3> bullet = bulletArray->objectAtIndex(0);
        bullet->stopAllActions();
        bullet->removeFromParentAndCleanup(true);
        bulletArray->removeObjectAtIndex(0);
    }
}
