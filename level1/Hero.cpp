#include "level1/Hero.h"

#include "level1/Bullet.h"
#include "play/CollisionWalks.h"
#include "play/Explosion.h"

namespace {

constexpr float kFireSeconds = 0.3f;
constexpr float kBulletSeconds = 3.0f;
constexpr float kBulletRise = 1000;
constexpr float kMuzzleAbove = 20;
// Bullets leave the list this far above the top edge; their nodes fly on to the move's end.
constexpr float kBulletGoneAbove = 30;
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinks = 5;
constexpr int kTopShootModle = 3;

struct Shot {
    float dx;    // start beside the hero
    float drift; // sideways part of the 3 s move
};
struct FirePattern {
    int count;
    Shot shots[3];
};
// By shootModle; pattern 0 fires nothing.
constexpr FirePattern kFirePatterns[] = {
    {0, {}},
    {1, {{0, 0}}},
    {2, {{-10, 0}, {10, 0}}},
    {3, {{0, 0}, {-20, -40}, {20, 40}}},
};

} // namespace

Hero* Hero::create() {
    return eng::createAndInit<Hero>();
}

bool Hero::init() {
    if (!eng::Layer::init())
        return false;

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("hero1.png");
    sprite->setPosition(win.width / 2, win.height / 5);
    addChild(sprite, 1, kSpriteTag);

    blood = 5;
    shootModle = 2;
    invincible = false;
    dead = false;
    bulletArray = eng::RefList<Bullet>::create();
    bulletArray->retain();

    schedule(&Hero::shootWithShootModle, kFireSeconds);
    schedule(&Hero::removeBulletFormBulletArray, 0);
    setTouchEnabled(true);
    return true;
}

Hero::~Hero() {
    if (bulletArray) {
        bulletArray->removeAllObjects();
        bulletArray->release();
    }
}

eng::Sprite* Hero::heroSprite() const {
    return static_cast<eng::Sprite*>(getChildByTag(kSpriteTag));
}

eng::Vec2 Hero::getHeroPosition() const {
    return heroSprite()->getPosition();
}

void Hero::addShootModle() {
    if (shootModle <= kTopShootModle - 1)
        shootModle += 1;
}

void Hero::cutShootModle() {
    if (shootModle > 1)
        shootModle -= 1;
}

void Hero::cutBlood() {
    if (invincible)
        return;
    blood -= 1;
    cutShootModle();
    if (blood == 0) {
        setHeroDead();
        return;
    }
    invincible = true;
    heroSprite()->runAction(
        eng::Sequence::create(eng::Blink::create(kBlinkSeconds, kBlinks),
                              eng::CallFunc::create([this] { removeInvincible(); })));
}

void Hero::setHeroDead() {
    dead = true;
    runHeroDeadAction();
}

void Hero::runHeroDeadAction() {
    explodeThen(heroSprite(), [this] { deleteHero(); });
}

void Hero::deleteHero() {
    removeFromParentAndCleanup(true);
}

void Hero::removeInvincible() {
    invincible = false;
}

eng::Rect Hero::getHreoBunddingBox() const {
    const eng::Vec2 at = getHeroPosition();
    return {at.x - 25, at.y - 50, 50, 25};
}

void Hero::shootWithShootModle(float) {
    if (shootModle < 0 || shootModle > kTopShootModle)
        return;
    const eng::Vec2 at = getHeroPosition();
    const FirePattern& pattern = kFirePatterns[shootModle];
    for (int i = 0; i < pattern.count; ++i) {
        const Shot& shot = pattern.shots[i];
        Bullet* bullet = Bullet::creatBullet("bullet.png");
        bullet->setPosition(at.x + shot.dx, at.y + kMuzzleAbove);
        bullet->setRunAction(eng::MoveBy::create(kBulletSeconds, {shot.drift, kBulletRise}));
        addChild(bullet);
        bulletArray->addObject(bullet);
    }
}

void Hero::removeBulletFormBulletArray(float) {
    const float top = eng::Director::getInstance()->getWinSize().height + kBulletGoneAbove;
    // Those above the top leave the list and fly on to their move's end.
    dropWhere(
        bulletArray, [top](const Bullet& bullet) { return bullet.getPositionY() > top; },
        [](Bullet&) {});
}

void Hero::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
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

void Hero::describeFields(eng::Fields& out) const {
    out.add("blood", blood);
    out.add("invincible", invincible);
    out.add("dead", dead);
    out.add("shootModle", shootModle);
    out.add("bullets", static_cast<int>(bulletArray ? bulletArray->count() : 0));
}
