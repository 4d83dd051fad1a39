/*
 * Runs a boss on three schedules: a volley every two seconds, and a bullet-list sweep and a body
 * check each frame. The check turns the body's death into the boss's defeat; after that firing
 * stops and each frame only clears bullets and tests whether the layer can go. Escorts move
 * separately, by a chain of orbit steps started through leftMove or rightMove.
 */
#include "level3/Boss.h"

#include "play/Random.h"

namespace {

constexpr int kBodyHP = 120;
constexpr float kFireSeconds = 2.0f;
constexpr int kRemovedBeyond = 2000;
constexpr float kOrbitSeconds = 1.0f;
constexpr float kOrbitMin = 50;
constexpr float kOrbitSpread = 50;

} // namespace

Boss* Boss::creatBoss(const char* name, BossArena& arena, const EscortLeader* leader) {
    return eng::createAndInit<Boss>(name, arena, leader);
}

bool Boss::init(const char* name, BossArena& level, const EscortLeader* follows) {
    // Set during creation, so a creator's own picture, page flag or pattern must be assigned after
    // creatBoss returns.
    bulletName = "mbullet2.png";
    dropsNotebook = false;
    leader = follows;
    if (!initBoss(name, kBodyHP, level))
        return false;
    shootModle = 3;
    defeated = false;
    schedule(&Boss::shootWithShootModle, kFireSeconds);
    schedule(&BossLayer::removeBulletFormBulletArray, 0);
    schedule(&Boss::checkEnemy, 0);
    return true;
}

void Boss::shootWithShootModle(float) {
    if (defeated || shootModle < 0 || shootModle > 3)
        return;
    // A boss that has left through the bottom edge no longer collides; it stops firing too.
    if (eng::Node* body = bodyNode(); body && body->getPositionY() < 0)
        return;
    fireFromBody(kFourWayPatterns[shootModle], bulletName.c_str());
}

void Boss::checkEnemy(float) {
    if (!defeated) {
        if (getEnemy()->isDead) {
            // Set before the page drops, so later frames skip this branch and the page falls once.
            defeated = true;
            addNotebook();
            deleteBoss();
        }
        return;
    }
    deleteBoss();
}

void Boss::deleteBoss() {
    clearBullets();
    const int hp = getEnemy()->getCurHP();
    if (hp > kRemovedBeyond || hp < -kRemovedBeyond) {
        bulletArray->removeAllObjects();
        unscheduleAllCallbacks();
        removeFromParentAndCleanup(true);
    }
}

void Boss::addNotebook() {
    if (dropsNotebook)
        arena->dropPage(notebookPage, getBossPosition());
}

void Boss::leftMove() {
    orbit(-1);
}

void Boss::rightMove() {
    orbit(1);
}

void Boss::orbit(float side) {
    const float d = kOrbitMin + kOrbitSpread * uniformDraw();
    // Returning here queues no further step, which ends the chain.
    if (!leader || leader->leaderDown())
        return;
    eng::Node* body = bodyNode();
    if (!body)
        return;
    const float w = eng::Director::getInstance()->getWinSize().width;
    const eng::Vec2 at = leader->leaderPosition();
    const float x = clampAimX(at.x, w);
    // With side -1, d 75 and the leader at (300, 600) in a wider window, the target is (225, 525);
    // arriving calls orbit again with a fresh d.
    body->runAction(
        eng::Sequence::create(eng::MoveTo::create(kOrbitSeconds, {x + side * d, at.y - d}),
                              eng::CallFunc::create([this, side] { orbit(side); })));
}

void Boss::describeFields(eng::Fields& out) const {
    out.add("shootModle", shootModle);
    out.add("bulletName", bulletName);
    out.add("defeated", defeated);
    out.add("dropsNotebook", dropsNotebook);
    out.add("bullets", static_cast<int>(bulletArray ? bulletArray->count() : 0));
}
