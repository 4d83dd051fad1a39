// Pause and life on stage: node pause vs director pause, scenes being built, nodes off stage.
#include "Recording.h"

using namespace eng;
using namespace tamtest;

namespace {

class PauseTest : public SceneFixture {};

// Counts its own timer calls and steps of its own move.
struct Counted {
    Node* node = nullptr;
    int calls = 0;
    void attach(Node* parent) {
        node = Node::create();
        parent->addChild(node);
        node->schedule([this](float) { ++calls; }, 0, "count");
        node->runAction(MoveBy::create(100, Vec2(6000, 0)));
    }
    float moved() const { return node->getPositionX(); }
};

TEST_F(PauseTest, NodePauseStopsOnlyThatNodeAndTakesEffectAtOnce) {
    Counted parent, child;
    parent.attach(scene());
    child.attach(parent.node);
    step(10);
    ASSERT_EQ(parent.calls, 10);

    // An update pauses the parent: updates run after actions and before every timer, so the
    // parent's timer must not fire in that same frame.
    struct Pauser : Node {
        Node* victim = nullptr;
        void update(float) override { victim->pause(); }
    };
    auto* early = new Pauser();
    early->autorelease();
    early->victim = parent.node;
    scene()->addChild(early);
    early->scheduleUpdate();
    const float parentAt = parent.moved();
    step(5);
    EXPECT_EQ(parent.calls, 10);
    EXPECT_FLOAT_EQ(parent.moved(), parentAt + 1.0f); // its move ran once, before the update
    EXPECT_EQ(child.calls, 15);                       // children go on
    early->unscheduleUpdate();

    parent.node->resume(); // between frames: counts again from the next frame
    step(1);
    EXPECT_EQ(parent.calls, 11);
}

TEST_F(PauseTest, DirectorPauseStopsTimersAndActionsButNotInput) {
    Counted counted;
    counted.attach(scene());
    struct Tapped : Layer {
        int touches = 0;
        void onTouchesBegan(const std::vector<Touch*>&) override { ++touches; }
    };
    auto* layer = new Tapped();
    layer->init();
    layer->autorelease();
    layer->setTouchEnabled(true);
    scene()->addChild(layer);
    step(3);
    Director::getInstance()->pause();
    const float at = counted.moved();
    touchDown(0, Vec2(10, 10));
    step(30);
    EXPECT_EQ(counted.calls, 3);
    EXPECT_EQ(counted.moved(), at);
    EXPECT_EQ(layer->touches, 1);
    Director::getInstance()->resume();
    step(1);
    EXPECT_EQ(counted.calls, 4);
}

TEST_F(PauseTest, SceneBeingBuiltStartsWhenSwappedIn) {
    Scene* next = Scene::create();
    Counted counted;
    counted.attach(next);
    Director::getInstance()->replaceScene(next);
    step(1); // swap frame: on stage, but nothing counts yet
    EXPECT_EQ(scene(), next);
    EXPECT_EQ(counted.calls, 0);
    EXPECT_EQ(counted.moved(), 0);
    step(60);
    EXPECT_EQ(counted.calls, 60);
    EXPECT_FLOAT_EQ(counted.moved(), 60.0f);
}

TEST_F(PauseTest, NodeOffStageKeepsWaitingActionsAndTimers) {
    Counted counted;
    counted.attach(scene());
    RefPtr<Node> keep = counted.node;
    step(10);
    counted.node->removeFromParentAndCleanup(false);
    step(20);
    EXPECT_EQ(counted.calls, 10);
    EXPECT_FLOAT_EQ(counted.moved(), 10.0f);
    EXPECT_EQ(counted.node->getNumberOfRunningActions(), 1u);
    scene()->addChild(counted.node);
    step(5);
    EXPECT_EQ(counted.calls, 15);
    EXPECT_FLOAT_EQ(counted.moved(), 15.0f);

    counted.node->removeFromParent(); // with cleanup: gone for good
    scene()->addChild(counted.node);
    step(5);
    EXPECT_EQ(counted.calls, 15);
    EXPECT_EQ(counted.node->getNumberOfRunningActions(), 0u);
}

} // namespace
