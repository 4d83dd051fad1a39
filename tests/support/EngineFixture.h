// EngineFixture: a fresh director for each test, driven headless at the fixed 1/60 s step.
//
// SetUp resets the director, gives it a 540 x 960 view and a NullRenderer, points the asset
// folder at the built assets and drains the pool; TearDown drops the scene, empties the caches
// and drains again, so that tests do not see each other's objects.
#pragma once

#include "engine/Engine.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tamtest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The director as SetUp leaves it (reset, a 540 x 960 view, the null renderer), for a test
    // that starts over.
    void freshDirector();
    // Runs `frames` frames of Director::mainLoop with dt = 1/60 s.
    void step(int frames = 1);
    // runWithScene, then one frame so the scene is on stage.
    void runScene(eng::Scene* scene);
    // A new scene holding `node` at `zOrder`, run as above; returns the node.
    template <class T> T* runInScene(T* node, int zOrder = 0) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(node, zOrder);
        runScene(scene);
        return node;
    }
    eng::Scene* scene() const;

    // Touch input in design points, dispatched at the next step.
    void touchDown(int id, eng::Vec2 at);
    void touchMove(int id, eng::Vec2 to);
    void touchUp(int id, eng::Vec2 at);
    // Down, one frame, up, one frame.
    void tap(eng::Vec2 at, int id = 0);
    void key(eng::KeyCode code);

    eng::NullRenderer renderer;
};

// A fixture that starts each test on a new level: `Root` is the level's root layer class.
template <class Root> class LevelFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        freshLevel();
    }
    // A new level on a fresh director, one frame in, with the random draws at a known start.
    void freshLevel() {
        freshDirector();
        srand48(7);
        runScene(Root::createScene());
    }
};

// A layer that follows every finger (all at once) and hears every key, counting what reaches
// it; it takes the keys when `takesKeys` says so.
class CountingLayer : public eng::Layer {
public:
    static CountingLayer* create() {
        CountingLayer* layer = eng::createAndInit<CountingLayer>();
        layer->setTouchEnabled(true);
        layer->setKeyboardEnabled(true);
        return layer;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>&) override { ++touches; }
    bool onKeyPressed(eng::KeyCode) override {
        ++keys;
        return takesKeys;
    }
    int touches = 0;
    int keys = 0;
    bool takesKeys = false;
};

// The names of the sound cues started in the last frame, in order.
std::vector<std::string> cuesOfTheFrame();

// Finds the first node in the subtree (depth first, draw order) that is a T, or null.
template <class T> T* findNode(eng::Node* root) {
    if (!root)
        return nullptr;
    if (auto* hit = dynamic_cast<T*>(root))
        return hit;
    for (eng::Node* child : root->getChildren())
        if (T* hit = findNode<T>(child))
            return hit;
    return nullptr;
}

} // namespace tamtest
