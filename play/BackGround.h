// BackGround: the endless campus under every level. Two strips of one picture, stacked H apart,
// slide down at H / 8 s and jump back to the top when they have left the bottom. It runs on its
// strips' own actions, so pausing a level's logic does not stop it.
#pragma once

#include "engine/Engine.h"

class BackGround : public eng::Layer {
public:
    // The strip height: how far apart the strips stand and how far they travel. A constant,
    // not read from the picture, which is drawn at its own size and should be this high.
    static constexpr float H = 1126.0f;

    static BackGround* create();
    bool init() override;

    // Restart a strip's cycle from the top; called only by that strip's own sequence.
    void backgroundOneMove();
    void backgroundTwoMove();

private:
    // A strip at height y that slides off the bottom in `seconds`, then cycles.
    void addStrip(int tag, float y, float seconds);
    void cycleStrip(int tag);
    // Slides the strip down for `seconds` at the strips' speed, then restarts its cycle.
    void slide(eng::Node* strip, int tag, float seconds);
};
