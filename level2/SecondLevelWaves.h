// The wave timelines of the second level's stages 1 and 3, as tables by tick of the stage.
#pragma once

#include <span>

class SecondLevel;

// Where a wave's enemy starts across the window.
enum class WaveX {
    Random, // lrand48() mod the window's width
    Inner,  // lrand48() mod (width - 200), plus 100
    Row,    // from the right, 90 points apart: W - 70 - k * 90 for the k-th of its rule
};
enum class WaveAim {
    Origin, // (0, 0): kinds whose path ignores it
    Hero,   // where the hero stands at that moment
};
struct WaveRule {
    int kind;
    int from, to;      // the ticks of the stage it covers: from <= t < to
    int every, offset; // an enemy when (t - from) mod every == offset
    WaveX x;
    float belowTop; // the start's height below the window's top (negative: above it)
    WaveAim aim;
};
struct WaveTimeline {
    std::span<const WaveRule> rules; // in the order they are made within a tick
    int end;                         // the tick of the stage from which it is over
};

extern const WaveTimeline kFirstWaves;
extern const WaveTimeline kThirdWaves;

// Makes the enemies due at tick `t` of the stage in the level's default layer; true once the
// timeline is over.
bool runWaves(SecondLevel& level, const WaveTimeline& timeline, int t);
