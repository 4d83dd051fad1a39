// HomeScene: the first screen and the one every return home leads to: the background, the
// logo and a column of four buttons (level one, two, three, quit). Nothing is locked and
// nothing is remembered between runs.
#pragma once

#include "engine/Engine.h"

class HomeScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static HomeScene* create();
    bool init() override;
    // The home theme starts (or goes on) whenever the screen comes on stage.
    void onEnter() override;

    void levelOneCallback(eng::Ref* sender);
    void levelTwoCallback(eng::Ref* sender);
    void levelThreeCallback(eng::Ref* sender);
    void quitCallback(eng::Ref* sender);
};
