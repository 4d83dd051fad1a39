// ResultOverlay: the defeat and victory overlays over a frozen level: a panel, a big title and
// two buttons, the second of which goes home with a cache purge. They neither pause nor resume
// the director. DefeatOverlay's first button gives the HUD's menu back and asks the level to
// restart; VictoryOverlay's opens the next level in the ring; each level's class states only
// which level it is.
#pragma once

#include "engine/Engine.h"

class LevelControls;

class ResultOverlay : public eng::Layer {
public:
    // The level the overlay lies over; set by whoever shows it.
    void setLevel(LevelControls* controls) { level = controls; }
    void returnHomeCallback(eng::Ref* sender);
    // The jingle plays as the overlay comes on.
    void onEnter() override;

protected:
    struct Look {
        const char* title;
        const char* firstNormal;
        const char* firstPressed;
        const char* homePressed;
        const eng::SoundCue* jingle;
    };
    bool initWithLook(const Look& look, eng::ButtonCallback firstAction);
    // Removes the children, then the overlay from its parent. Touch nothing of `this` after.
    void close();

    LevelControls* level = nullptr; // the level outlives what lies over it

private:
    const eng::SoundCue* jingle = nullptr;
};

class DefeatOverlay : public ResultOverlay {
public:
    bool init() override;
    void restartCallback(eng::Ref* sender);
};

class VictoryOverlay : public ResultOverlay {
public:
    bool init() override;
    void nextCallback(eng::Ref* sender);

protected:
    // The level won (1 to 3); the next one follows it in the ring.
    virtual int levelNumber() const = 0;
};
