// BackGround: the endless campus under every level. Two strips of one picture, stacked H apart,
// slide down at H / 8 s and jump back to the top when they have left the bottom. It runs on its
// strips' own actions, so pausing a level's logic does not stop it.
#pragma once

#include "engine/Engine.h"

class BackGround : public eng::Layer {
public:
    // The strip height: the picture is drawn this high, whatever its file says.
    static constexpr float H = 1126.0f;

    static BackGround* create();
    bool init() override;

    // Restart a strip's cycle from the top; called only by that strip's own sequence.
    void backgroundOneMove();
    void backgroundTwoMove();

private:
    void cycleStrip(int tag);
};
