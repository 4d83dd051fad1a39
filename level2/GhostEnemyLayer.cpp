/*
 * Runs one ghost through a repeating cycle of eight states. The even states are starting points:
 * autoMove() launches a step there and at once moves on to the odd state after it, where further
 * calls do nothing. When the step ends, its callback runs updateState() again and lands on the
 * next even state. A step therefore starts once, however often autoMove() is called meanwhile.
 */
#include "level2/GhostEnemyLayer.h"

#include "level2/Isprite.h"
#include "play/RunThen.h"

namespace {

constexpr float kBeside = 150;
constexpr float kAbove = 50;
constexpr float kLeftHalf = 260;
constexpr int kGhostZ = 2;
constexpr float kBelowHero = 20;
constexpr float kSink = 50;

} // namespace

GhostEnemyLayer* GhostEnemyLayer::create(Isprite* hero) {
    return eng::createAndInit<GhostEnemyLayer>(hero);
}

bool GhostEnemyLayer::init(Isprite* hero) {
    this->hero = hero;
    if (!EnemyLayer::init() || !hero)
        return false;
    ghostState = kFirstState;
    ghost = Isprite::createIspriteWithKind(kGhostKind);
    const eng::Vec2 at = hero->getPosition();
    // A hero at x 200 gets the ghost at 350, one at 300 gets it at 150; both 50 points above him.
    ghost->setPosition(at.x < kLeftHalf ? at.x + kBeside : at.x - kBeside, at.y + kAbove);
    addChild(ghost, kGhostZ, kGhostTag);
    enemyArray->addObject(ghost);
    return true;
}

void GhostEnemyLayer::updateState() {
    ghostState = ghostState == 8 ? 1 : ghostState + 1;
}

void GhostEnemyLayer::follow() {
    const int h = static_cast<int>(hero->getContentSize().height);
    const eng::Vec2 at = hero->getPosition();
    ghost->setPosition(at.x, at.y - (h + kBelowHero));
}

void GhostEnemyLayer::autoMove() {
    const auto advance = [this] { updateState(); };
    Isprite* g = ghost;
    switch (ghostState) {
    // From 8 the state wraps to 1, and the callback a second later makes it 2.
    case 8: // wait
        updateState();
        runThen(g, eng::DelayTime::create(1), advance);
        break;
    case 2: // vanish, and come back below the hero
        updateState();
        // The jump below the hero falls between the two fades, while the ghost is faded out.
        // getNormal() waits for the end of the second fade, so no hit counts for about two
        // seconds.
        g->runAction(eng::Sequence::create(
            eng::CallFunc::create([g] { g->getUnReachable(); }), eng::FadeOut::create(1),
            eng::CallFunc::create([this] { follow(); }), eng::FadeIn::create(1),
            eng::CallFunc::create([g] { g->getNormal(); }), eng::CallFunc::create(advance)));
        break;
    case 4: // sink
        updateState();
        runThen(g, eng::MoveBy::create(1, {0, -kSink}), advance);
        break;
    case 6: // charge at where the hero stands
        updateState();
        // The target is read once, as the charge starts; the ghost does not follow a hero who
        // moves on.
        runThen(g, eng::MoveTo::create(1, hero->getPosition()), advance);
        break;
    default:
        break; // a step is under way
    }
}

void GhostEnemyLayer::describeFields(eng::Fields& out) const {
    EnemyLayer::describeFields(out);
    out.add("ghostState", ghostState);
}
