// A frame reaches the renderer it wraps only when it differs from the last one drawn: a still
// screen is drawn once, and anything that changes the picture (a move, a fade, another picture,
// a resize) is drawn in the frame it happens.
#include "Recording.h"
#include "engine/render/ChangedFramesRenderer.h"

#include <functional>
#include <memory>

namespace {

// The window's side: counts the frames it is given and keeps the last one's quads; its target
// holds the last frame unless told it lost it.
class Window : public tamtest::QuadLog {
public:
    void endFrame() override { ++frames; }
    bool showAgain() override {
        ++shownAgain;
        return holdsFrame;
    }
    int frames = 0, shownAgain = 0;
    bool holdsFrame = true;
};

class ChangedFrames : public tamtest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto log = std::make_unique<Window>();
        window = log.get();
        changed = std::make_unique<eng::ChangedFramesRenderer>(std::move(log));
        eng::Director::getInstance()->setRenderer(changed.get());
        sprite = eng::Sprite::create("BL.png");
        sprite->setPosition(100, 100);
        scene()->addChild(sprite);
    }
    void TearDown() override {
        eng::Director::getInstance()->setRenderer(&renderer);
        SceneFixture::TearDown();
    }
    // Frames the window got over `frames` steps.
    int drawnOver(int frames) {
        const int before = window->frames;
        step(frames);
        return window->frames - before;
    }

    Window* window = nullptr;
    std::unique_ptr<eng::ChangedFramesRenderer> changed;
    eng::Sprite* sprite = nullptr;
};

TEST_F(ChangedFrames, AStillScreenIsDrawnOnce) {
    EXPECT_EQ(drawnOver(30), 1);
    EXPECT_EQ(window->quads.size(), 1u) << "the frame drawn holds the sprite";
    EXPECT_EQ(changed->lastFrameQuads(), 1u) << "counted as drawn, though repeated";
    EXPECT_EQ(changed->framesRepeated(), 29u);
}

TEST_F(ChangedFrames, ATargetThatLostItsFrameIsGivenTheFrameAgain) {
    step(2);
    window->holdsFrame = false; // a new window surface, say
    EXPECT_EQ(drawnOver(3), 3);
    window->holdsFrame = true;
    EXPECT_EQ(drawnOver(3), 0);
    EXPECT_EQ(window->quads.size(), 1u);
}

TEST_F(ChangedFrames, EveryChangeToThePictureIsDrawnInItsFrame) {
    // One after another on the same sprite, hidden last.
    const std::pair<const char*, std::function<void(eng::Sprite*)>> changes[] = {
        {"moved", [](eng::Sprite* s) { s->setPosition(101, 100); }},
        {"faded", [](eng::Sprite* s) { s->setOpacity(128); }},
        {"tinted",
         [](eng::Sprite* s) {
             s->setColor(eng::Color3B{255, 0, 0});
         }},
        {"scaled", [](eng::Sprite* s) { s->setScale(2); }},
        {"another picture of the same size",
         [](eng::Sprite* s) {
             s->setSpriteFrame(eng::Sprite::create("BN.png")->getSpriteFrame());
         }},
        {"another node on top",
         [](eng::Sprite* s) { s->getParent()->addChild(eng::Sprite::create("BL.png")); }},
        {"a resized frame",
         [](eng::Sprite*) {
             eng::Director::getInstance()->getOpenGLView()->setFrameSize(eng::Size(600, 960));
         }},
        {"hidden", [](eng::Sprite* s) { s->setVisible(false); }},
    };
    step(2);
    for (const auto& [what, change] : changes) {
        change(sprite);
        EXPECT_EQ(drawnOver(1), 1) << what;
        EXPECT_EQ(drawnOver(5), 0) << what << ", then still";
    }
}

} // namespace
