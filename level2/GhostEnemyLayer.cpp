/*
 * Runs one ghost through a repeating cycle of timed steps, with ghostState as both the place in
 * the cycle and the lock. When autoMove() finds an even state it moves on to the odd one and runs
 * that step's actions. A callback at their end moves the state to the next even number, ready for
 * the next call. The states run 8, 1, 2, 3, 4, 5, 6, 7 and back to 8.
 */
#include "level2/GhostEnemyLayer.h"

#include "level2/Isprite.h"

#include <vector>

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
    // A hero at x 200 gets the ghost at 350, one at x 300 gets it at 150.
    ghost->setPosition(at.x < kLeftHalf ? at.x + kBeside : at.x - kBeside, at.y + kAbove);
    addChild(ghost, kGhostZ, kGhostTag);
    // Listed by hand, because createEnemy() would add it at z 1 and without the tag.
    enemyArray->addObject(ghost);
    return true;
}

namespace {

using Steps = std::vector<eng::FiniteTimeAction*>;

// The even states start a step of a second or two; the odd ones wait for it to end, which
// moves the state on.
struct GhostStep {
    int state;
    Steps (*make)(GhostEnemyLayer& layer, Isprite& ghost, eng::Vec2 heroAt);
};
constexpr GhostStep kGhostSteps[] = {
    {GhostEnemyLayer::kFirstState, // wait
     [](GhostEnemyLayer&, Isprite&, eng::Vec2) -> Steps { return {eng::DelayTime::create(1)}; }},
    {2, // vanish, and come back below the hero, unhurtable meanwhile
     [](GhostEnemyLayer& layer, Isprite& ghost, eng::Vec2) -> Steps {
         Isprite* g = &ghost;
         // The order matters: the hold begins before the fade, the jump happens once the ghost is
         // invisible, and it can be hurt again only after the full two seconds.
         return {eng::CallFunc::create([g] { g->getUnReachable(); }), eng::FadeOut::create(1),
                 eng::CallFunc::create([&layer] { layer.follow(); }), eng::FadeIn::create(1),
                 eng::CallFunc::create([g] { g->getNormal(); })};
     }},
    {4, // sink
     [](GhostEnemyLayer&, Isprite&, eng::Vec2) -> Steps {
         return {eng::MoveBy::create(1, {0, -kSink})};
     }},
    {6, // charge at where the hero stands
     [](GhostEnemyLayer&, Isprite&, eng::Vec2 heroAt) -> Steps {
         // The target is fixed as the charge starts, so a hero who moves during that second is not
         // tracked.
         return {eng::MoveTo::create(1, heroAt)};
     }},
};

} // namespace

void GhostEnemyLayer::updateState() {
    ghostState = ghostState == kFirstState ? 1 : ghostState + 1;
}

void GhostEnemyLayer::follow() {
    const int h = static_cast<int>(hero->getContentSize().height);
    const eng::Vec2 at = hero->getPosition();
    // With a hero 50 points high the ghost lands 70 below his position.
    ghost->setPosition(at.x, at.y - (h + kBelowHero));
}

void GhostEnemyLayer::autoMove() {
    for (const GhostStep& step : kGhostSteps) {
        if (step.state != ghostState)
            continue;
        // Moved on before the actions run, so the next tick finds an odd state and cannot start
        // the same step twice.
        updateState();
        Steps steps = step.make(*this, *ghost, hero->getPosition());
        // Must come last in the sequence: if the actions are stopped early, the state stays odd
        // and autoMove() starts nothing more.
        steps.push_back(eng::CallFunc::create([this] { updateState(); }));
        ghost->runAction(eng::Sequence::createWithList(steps));
        return;
    }
}

void GhostEnemyLayer::describeFields(eng::Fields& out) const {
    EnemyLayer::describeFields(out);
    out.add("ghostState", ghostState);
}
