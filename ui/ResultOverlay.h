// ResultOverlay: the defeat and victory overlays over a frozen level: a panel, a big title and
// two buttons, the second of which goes home with a cache purge. They neither pause nor resume
// the director. DefeatOverlay's first button restarts the level, VictoryOverlay's opens the
// next one; each level's class states only what those do.
#pragma once

#include "engine/Engine.h"

class ResultOverlay : public eng::Layer {
public:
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

private:
    const eng::SoundCue* jingle = nullptr;
};

class DefeatOverlay : public ResultOverlay {
public:
    bool init() override;
    void restartCallback(eng::Ref* sender);

protected:
    // Restarts the level. Returns false when the restart took the overlay with it (so it
    // must not be touched any more); true leaves the overlay to close itself.
    virtual bool restartLevel() = 0;
};

class VictoryOverlay : public ResultOverlay {
public:
    bool init() override;
    void nextCallback(eng::Ref* sender);

protected:
    // The scene of the next level in the ring. Built after the overlay has left its parent.
    virtual eng::Scene* createNextScene() = 0;
};
