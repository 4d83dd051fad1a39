// Helpers for the engine tests: a node that logs its callbacks into a shared journal, a
// renderer that keeps every quad, and a fixture with an empty scene on stage.
#pragma once

#include "support/EngineFixture.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Scheduler.h"

#include <string>
#include <vector>

namespace tamtest {

using Journal = std::vector<std::string>;

// A plain node whose timer callbacks write "<name>.<what>@<frame>" into a journal.
class Recorder : public eng::Node {
public:
    static Recorder* create(Journal* journal, std::string name) {
        auto* node = new Recorder();
        node->journal_ = journal;
        node->name_ = std::move(name);
        return eng::autoreleaseIfInit(node, node->init());
    }

    void note(const std::string& what) {
        journal_->push_back(name_ + "." + what + "@" +
                            std::to_string(eng::Director::getInstance()->currentFrame()));
    }
    void tickA(float) { note("a"); }
    void tickB(float) { note("b"); }
    void update(float) override { note("update"); }

    ~Recorder() override {
        if (onDestroy)
            *onDestroy = true;
    }
    bool* onDestroy = nullptr; // set to true when the node is freed

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

// Keeps the destination and picture of every quad of the last frame.
class QuadLog : public eng::Renderer {
public:
    struct Quad {
        eng::Texture2D* texture;
        eng::Rect destination;
        std::uint8_t alpha;
    };
    void beginFrame(const eng::View&) override { quads.clear(); }
    void drawQuad(eng::Texture2D* texture, const eng::Rect&, const eng::Rect& destination,
                  eng::Color3B, std::uint8_t alpha) override {
        quads.push_back({texture, destination, alpha});
    }
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    std::size_t lastFrameQuads() const override { return quads.size(); }

    std::vector<Quad> quads;
};

// An empty scene on stage, one frame in, for tests that add their own nodes to it.
class SceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runScene(eng::Scene::create());
    }
};

// The current frame number, for readable expectations.
inline std::uint64_t frameNow() {
    return eng::Director::getInstance()->currentFrame();
}

} // namespace tamtest
