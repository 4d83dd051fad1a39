/*
 * Turns a tick of the stage into new enemies by testing it against each rule of a timeline. The
 * stage tests in SecondLevel call runWaves() with stageTicks() and, once it returns true, wait for
 * the layer to empty. Nothing is remembered between calls, so a tick passed twice makes its
 * enemies twice and a skipped tick loses them.
 */
#include "level2/SecondLevelWaves.h"

#include "level2/EnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/SecondLevel.h"

#include <cstdlib>

namespace {

constexpr float kAbove = -50;
constexpr float kShooterBelowTop = 100;
constexpr float kRowRight = 70;
constexpr float kRowGap = 90;
constexpr float kInnerMargin = 100;

// The second rule fires at ticks 30, 90, 150, 210 and 270, the third at 20 and 170.
constexpr WaveRule kFirstRules[] = {
    {1, 0, 300, 60, 0, WaveX::Random, kAbove, WaveAim::Origin},
    {3, 0, 300, 60, 30, WaveX::Random, kAbove, WaveAim::Hero},
    {17, 0, 300, 150, 20, WaveX::Inner, kShooterBelowTop, WaveAim::Origin},
    {1, 300, 325, 5, 0, WaveX::Row, kAbove, WaveAim::Origin},
};
// Kind 17 comes three times here, at 50, 150 and 250.
constexpr WaveRule kThirdRules[] = {
    {1, 0, 300, 60, 0, WaveX::Random, kAbove, WaveAim::Origin},
    {3, 0, 300, 60, 30, WaveX::Random, kAbove, WaveAim::Hero},
    {17, 0, 300, 100, 50, WaveX::Inner, kShooterBelowTop, WaveAim::Origin},
    {1, 300, 325, 5, 0, WaveX::Row, kAbove, WaveAim::Origin},
};
// Must not be below any rule's end, or that rule is cut short.
constexpr int kWavesEnd = 325;

float startX(const WaveRule& rule, int t, float w) {
    switch (rule.x) {
    case WaveX::Random:
        return static_cast<float>(lrand48() % static_cast<int>(w));
    case WaveX::Inner:
        // Gives 100 to w - 101; the window must be wider than 200, or the modulus is not positive.
        return static_cast<float>(lrand48() % (static_cast<int>(w) - 2 * (int)kInnerMargin) +
                                  (int)kInnerMargin);
    case WaveX::Row:
        // Tick 310 is k = 2, so x = w - 250.
        return w - kRowRight - static_cast<float>((t - rule.from) / rule.every) * kRowGap;
    }
    return 0;
}

} // namespace

const WaveTimeline kFirstWaves{kFirstRules, kWavesEnd};
const WaveTimeline kThirdWaves{kThirdRules, kWavesEnd};

bool runWaves(SecondLevel& level, const WaveTimeline& timeline, int t) {
    if (t >= timeline.end)
        return true;
    EnemyLayer* layer = level.getDefaultEnemyLayer();
    const eng::Size win = level.winSize;
    for (const WaveRule& rule : timeline.rules) {
        if (t < rule.from || t >= rule.to || (t - rule.from) % rule.every != rule.offset)
            continue;
        const float x = startX(rule, t, win.width);
        const eng::Vec2 target =
            rule.aim == WaveAim::Hero ? level.getHeroLayer()->getHeroPosition() : eng::Vec2{0, 0};
        if (layer)
            layer->createEnemy(rule.kind, {x, win.height - rule.belowTop}, target);
    }
    return false;
}
