/*
 * Runs the boss: its sprite slides after the hero while three fire patterns take turns.
 * shootModleController counts one-second steps and swaps the scheduled fire callback; every
 * pattern shoots through fireBullet, which fills bulletArray, the list the collision pass tests
 * and the cleanup timer prunes. The arena tells where the hero is and receives the upgrades. init
 * sets up sprite, list and timers, and startMove has to be called once afterwards to set the boss
 * moving.
 */
#include "level1/PEBoss.h"

#include "level1/Hero.h"
#include "level1/PEBossArena.h"
#include "level1/Prop.h"
#include "play/CollisionWalks.h"
#include "play/Explosion.h"
#include "play/HitPoints.h"
#include "play/Random.h"
#include "play/Sounds.h"

namespace {

constexpr int kStartHP = 400;
constexpr float kBossScale = 0.7f;
constexpr float kBelowTop = 150;
constexpr float kTrackSeconds = 3.0f;
constexpr float kBottom = -10;    // every pattern ends its moves here
// Has to stay above kBottom: bullets stop at -10, so a limit below that would never be crossed and
// they would stay listed.
constexpr float kBulletGone = -5; // bullets below this leave the field
constexpr int kPropEverySteps = 8;

struct Pattern {
    void (PEBoss::*fire)(float);
    float interval;
    int lastsOver; // steps: the switch comes when modleTime exceeds this
    // A shootModle value counted from 1, not an index into kPatterns.
    int next;
};
// By shootModle - 1: 9 s scattered, 9 s aimed, 6 s fan, then round again (24 s).
constexpr Pattern kPatterns[] = {
    {&PEBoss::shootModleOne, 1.0f, 8, 2},
    {&PEBoss::shootModleTwo, 1.0f, 8, 3},
    {&PEBoss::shootModleThree, 0.3f, 5, 1},
};

struct FanShot {
    float dx;        // start beside the boss
    float targetOfW; // where on the bottom edge, as a share of the width
};
// On a field 480 wide the four shots land at 0, 160, 320 and 480.
constexpr FanShot kFan[] = {{-40, 0}, {-20, 1.0f / 3}, {20, 2.0f / 3}, {40, 1}};

} // namespace

eng::Vec2 peBossAimTarget(eng::Vec2 boss, eng::Vec2 hero) {
    // A vertical line has no slope, a horizontal one never meets the bottom: fire straight down.
    if (hero.x == boss.x || hero.y == boss.y)
        return {boss.x, kBottom};
    // Extends the line from boss through hero to the bottom. Boss (200, 400) and hero (100, 200)
    // give k = 2 and c = 0, so the bullet heads for x = (-10 - 0) / 2 = -5.
    const float k = (hero.y - boss.y) / (hero.x - boss.x);
    const float c = hero.y - hero.x * k;
    return {(kBottom - c) / k, kBottom};
}

PEBoss* PEBoss::create(PEBossArena& arena) {
    return eng::createAndInit<PEBoss>(arena);
}

bool PEBoss::init(PEBossArena& level) {
    if (!eng::Layer::init())
        return false;
    // Only the address is kept, so the boss must not act once its arena is gone.
    arena = &level;

    curHP = kStartHP;
    isDead = false;
    shootModle = 1;
    modleTime = 0;
    propTime = 0;
    bulletArray = eng::RefList<eng::Sprite>::create();

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("peboss.png");
    sprite->setScale(kBossScale);
    sprite->setPosition(win.width / 2, win.height - kBelowTop);
    addChild(sprite, 0, kSpriteTag);

    schedule(&PEBoss::shootModleController, 1.0f);
    // Has to agree with shootModle = 1 above: the controller unschedules the callback that
    // shootModle names, and any other would go on firing.
    schedule(&PEBoss::shootModleOne, kPatterns[0].interval);
    schedule(&PEBoss::removeBulletFormBulletArray, 0);
    return true;
}

eng::Sprite* PEBoss::bossSprite() const {
    return static_cast<eng::Sprite*>(getChildByTag(kSpriteTag));
}

// The fallback decides what happens without a hero: startMove passes the boss's own position and
// stays put, shootModleTwo passes a point right below and fires straight down.
eng::Vec2 PEBoss::heroAt(eng::Vec2 otherwise) const {
    const Hero* hero = arena->bossTarget();
    return hero ? hero->getHeroPosition() : otherwise;
}

// Reads the hero's x once per leg and calls itself when the leg ends, so the boss trails up to 3 s
// behind. A second call from outside would start a second chain beside the first.
void PEBoss::startMove() {
    const float h = eng::Director::getInstance()->getWinSize().height;
    eng::Sprite* sprite = bossSprite();
    const float hx = heroAt(sprite->getPosition()).x;
    sprite->runAction(eng::Sequence::create(eng::MoveTo::create(kTrackSeconds, {hx, h - kBelowTop}),
                                            eng::CallFunc::create([this] { startMove(); })));
}

void PEBoss::shootModleController(float) {
    modleTime += 1;
    propTime += 1;

    if (shootModle >= 1 && shootModle <= 3) {
        const Pattern& now = kPatterns[shootModle - 1];
        // With a limit of 8 the ninth step switches, since 9 is the first count above it.
        if (modleTime > now.lastsOver) {
            const Pattern& next = kPatterns[now.next - 1];
            modleTime = 0;
            shootModle = now.next;
            // Scheduling first works because no pattern names itself as next; if one did, the
            // unschedule below would cancel it again.
            schedule(next.fire, next.interval);
            unschedule(now.fire);
        }
    }

    // Counted apart from modleTime, so upgrades fall at 8, 16 and 24 s whatever the pattern.
    if (propTime == kPropEverySteps) {
        arena->addPropIntoGame(Prop::kBulletUpgrade);
        propTime = 0;
    }
}

void PEBoss::fireBullet(const char* frame, eng::Vec2 start, eng::Vec2 target, float duration) {
    eng::Sprite* bullet = eng::Sprite::createWithSpriteFrameName(frame);
    bullet->setPosition(start);
    bullet->runAction(eng::MoveTo::create(duration, target));
    // A child of the layer, not of the sprite, so a bullet in flight does not slide along with the
    // boss but still goes when the layer is removed.
    addChild(bullet);
    bulletArray->addObject(bullet);
}

void PEBoss::shootModleOne(float) {
    const float w = eng::Director::getInstance()->getWinSize().width;
    // The sixes cancel, leaving the draw itself: 0.25 lands a quarter of the way across.
    const float r = 6 * uniformDraw() / 6;
    fireBullet("pebossbullet0.png", bossSprite()->getPosition(), {w * r, kBottom}, 5.0f);
}

void PEBoss::shootModleTwo(float) {
    const eng::Vec2 at = bossSprite()->getPosition();
    const eng::Vec2 aim = heroAt({at.x, kBottom});
    // The flight lasts 3 s whatever the distance, so a shallow aim makes a faster bullet.
    fireBullet("pebossbullet1.png", at, peBossAimTarget(at, aim), 3.0f);
}

void PEBoss::shootModleThree(float) {
    const float w = eng::Director::getInstance()->getWinSize().width;
    const eng::Vec2 at = bossSprite()->getPosition();
    for (const FanShot& shot : kFan)
        fireBullet("pebossbullet2.png", {at.x + shot.dx, at.y}, {w * shot.targetOfW, kBottom},
                   5.0f);
}

void PEBoss::removeBulletFormBulletArray(float) {
    dropWhere(
        bulletArray.get(),
        [](const eng::Sprite& bullet) { return bullet.getPositionY() < kBulletGone; },
        [](eng::Sprite& bullet) { removeNode(&bullet); });
}

eng::Rect PEBoss::getBOSSBundingBox() const {
    return bossSprite()->getBoundingBox();
}

void PEBoss::cutHP() {
    // NOTE: only the hit to exactly 0 explodes; later hits just count on below it.
    if (cutHitPoints(curHP, isDead, 1, DeathLine::ExactlyZero))
        runBOSSDeadAction();
}

void PEBoss::onEnter() {
    eng::Layer::onEnter();
    bossEnters();
}

void PEBoss::runBOSSDeadAction() {
    // NOTE: the boss keeps firing and sliding while it explodes, until deleteBOSS takes it all
    // away; the collision pass no longer looks at it by then.
    explodeThen(
        bossSprite(), [this] { deleteBOSS(); }, sounds::bossDeath);
    // The level's music returns as the explosion starts, not when deleteBOSS runs.
    playMusic(sounds::level1);
}

void PEBoss::deleteBOSS() {
    // May release the last hold on this layer, so nothing may touch the boss afterwards.
    removeFromParentAndCleanup(true);
}

void PEBoss::stopBoss() {
    // Breaks the startMove chain, whose next call is part of the stopped sequence. Bullets run
    // their own actions and are not stopped here.
    bossSprite()->stopAllActions();
    unscheduleAllCallbacks();
}

// Clears only what is in the air; the timers run on, so the current pattern fires again at its
// next interval.
void PEBoss::removeAllBullet() {
    for (eng::Sprite* bullet : bulletArray->snapshot())
        removeNode(bullet);
    bulletArray->removeAllObjects();
}

void PEBoss::describeFields(eng::Fields& out) const {
    out.add("curHP", curHP);
    out.add("isDead", isDead);
    out.add("shootModle", shootModle);
    out.add("modleTime", modleTime);
    out.add("propTime", propTime);
    out.add("bullets", static_cast<int>(bulletArray ? bulletArray->count() : 0));
}
