// Actions: linear moves that end on their frame, sequences, blink, animate, call-backs.
#include "Recording.h"

#include <algorithm>
#include <vector>

using namespace eng;
using namespace tamtest;

namespace {

// Checks the engine's actions by running them on nodes in a live scene, stepping whole frames of
// 1/60 second and comparing what the node shows with values worked out from the durations. The
// early tests cover timing: ends on the exact frame and leftover time handed on within a sequence.
// Others cover ownership and order: nodes freed or stopped while the action manager walks its
// entries, where its total count shows whether anything was left behind. The fixture's node is a
// raw pointer that stays valid because the scene holds it.
class ActionTest : public SceneFixture {
protected:
    // The base comes first because it provides the scene the node is added to.
    void SetUp() override {
        SceneFixture::SetUp();
        node = Node::create();
        scene()->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, MovesAreLinearAndEndOnTheirExactFrame) {
    struct Case {
        const char* name;
        float seconds;
        Vec2 start, target; // MoveBy gets target - start as delta
        bool by;
    } cases[] = {
        {"MoveBy 3 s", 3.0f, {0, 0}, {0, -960}, true},
        {"MoveTo 3 s", 3.0f, {270, 1000}, {270, -100}, false},
        {"MoveTo 0.5 s", 0.5f, {10, 10}, {40, 70}, false},
        {"MoveBy 7 s", 7.0f, {100.3f, 12.7f}, {-333.1f, 900.9f}, true},
    };
    for (const Case& c : cases) {
        node->setPosition(c.start);
        const Vec2 delta = c.target - c.start;
        node->runAction(c.by ? static_cast<Action*>(MoveBy::create(c.seconds, delta))
                             : MoveTo::create(c.seconds, c.target));
        // Adding a half before the cast rounds to the nearest frame, so a float product just under
        // a whole number does not lose one. 7 s gives 420.
        const int frames = static_cast<int>(c.seconds * 60 + 0.5f);
        step(frames / 2);
        const Vec2 half = c.start + delta * 0.5f;
        EXPECT_NEAR(node->getPositionX(), half.x, 0.01f) << c.name;
        EXPECT_NEAR(node->getPositionY(), half.y, 0.01f) << c.name;
        // Stops one frame short of the end. For 7 s the steps are 210, 209 and 1, so ending early
        // and ending late are caught separately.
        step(frames - frames / 2 - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name << ": ended a frame early";
        EXPECT_NE(node->getPosition(), c.by ? c.start + delta : c.target) << c.name;
        step(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name << ": still running";
        // Compared exactly: the last frame has to land on the target with no rounding left over.
        // For MoveBy the target is start + delta, since in floats that sum need not equal
        // c.target.
        EXPECT_EQ(node->getPosition(), c.by ? c.start + delta : c.target) << c.name;
    }
}

TEST_F(ActionTest, SequencePassesLeftoverTimeAndRunsInstantsInTheSameFrame) {
    std::vector<std::uint64_t> calls;
    const std::uint64_t start = frameNow();
    // Records the frame number relative to the start, so the expected lists can be read as
    // durations times 60.
    auto mark = [&] { calls.push_back(frameNow() - start); };
    node->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(60, 0)), CallFunc::create(mark),
                                     CallFunc::create(mark), MoveBy::create(0.25f, Vec2(0, 60)),
                                     DelayTime::create(1.0f), CallFunc::create(mark)));
    // 0.25 s is 15 frames. Both calls take no time, so they must run in the very frame the first
    // move ends.
    step(15);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{15, 15}));
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3); // the next move got the float leftover
    step(15);
    EXPECT_EQ(node->getPosition(), Vec2(60, 60));
    // The second move ends at frame 30 and the delay fills the next 60. After these 59 steps the
    // run stands at frame 89, one before the last call.
    step(59);
    EXPECT_EQ(calls.size(), 2u);
    step(1);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{15, 15, 90})); // 0.25 + 0.25 + 1.0 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceLeftoverOfStepsThatAreNotWholeFrames) {
    struct Move {
        float seconds, dx;
    };
    // endFrame is the total time in frames, rounded up. The first case lasts 0.0566667 s, or 3.4
    // frames, and so ends in the 4th; the second lasts 2.55 frames and the third 1.1.
    struct Case {
        const char* name;
        std::vector<Move> moves;
        int endFrame; // the frame, from 1, in which the whole sequence ends
    } cases[] = {
        {"a frame and a fifth, then two and a fifth", {{0.02f, 30}, {0.0366667f, 40}}, 4},
        {"two steps inside one frame", {{0.005f, 10}, {0.0075f, 20}, {0.03f, 60}}, 3},
        {"a tenth of a frame after a whole one", {{1.0f / 60, 6}, {0.0016667f, 50}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0, 0);
        std::vector<FiniteTimeAction*> steps;
        for (const Move& move : c.moves)
            steps.push_back(MoveBy::create(move.seconds, Vec2(move.dx, 0)));
        int endedIn = 0, frame = 0;
        // Captures frame by reference, so it notes the frame being stepped when the sequence gets
        // here. endedIn stays 0 if it never does.
        steps.push_back(CallFunc::create([&] { endedIn = frame; }));
        node->runAction(Sequence::createWithList(steps));
        // Where the moves, laid end to end, have brought the node after `t` seconds.
        auto expectedAt = [&](double t) {
            // Spends t on the moves in order. In the first case at frame 2, t is 0.0333: the first
            // move uses 0.02 and gives 30, the remaining 0.0133 of 0.0367 gives 14.5 of 40, so x
            // is about 44.5. Once t is used up, later moves add nothing.
            double x = 0;
            for (const Move& move : c.moves) {
                const double part = std::min(t, static_cast<double>(move.seconds));
                x += move.dx * part / move.seconds;
                t -= part;
            }
            return x;
        };
        // Uses the outer frame variable on purpose, since the callback above reads it. A local one
        // would leave endedIn at 0.
        for (frame = 1; frame <= c.endFrame; ++frame) {
            step(1);
            EXPECT_NEAR(node->getPositionX(), expectedAt(frame / 60.0), 0.01) << "frame " << frame;
        }
        EXPECT_EQ(endedIn, c.endFrame);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriod) {
    std::vector<std::uint64_t> calls;
    const std::uint64_t start = frameNow();
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back(frameNow() - start); }))));
    // Twenty seconds at one call per 30 frames make 40 calls, the last at frame 1200. A small
    // error per round would add up and move that last call.
    step(60 * 20);
    ASSERT_EQ(calls.size(), 40u);
    EXPECT_EQ(calls.back(), 1200u);
    // Runs beside the endless action: three rounds of 6 frames end after 18 with x at 3.
    node->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(1, 0)), 3));
    step(18);
    EXPECT_EQ(node->getPosition(), Vec2(3, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u); // the forever one
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1.0f, 5)); // slices of 12 frames: hidden, then shown
    std::string seen;
    for (int i = 0; i < 60; ++i) {
        step(1);
        seen += node->isVisible() ? '#' : '.';
    }
    EXPECT_EQ(seen, "......######......######......######......######......######");
    EXPECT_TRUE(node->isVisible());

    // Two blinks in 60 frames make slices of 30, hidden for the first 15, so the stop after 10
    // frames comes while the node is invisible.
    node->runAction(Blink::create(1.0f, 2));
    step(10);
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions(); // stopped midway: visible again
    EXPECT_TRUE(node->isVisible());

    node->setVisible(false);
    node->runAction(Blink::create(0.5f, 2));
    // The full 30 frames run here, so this covers the natural end of a blink, where the case
    // before covered stopping it.
    step(30);
    EXPECT_FALSE(node->isVisible()); // restores what it found, not "visible"
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndKeepsTheLast) {
    Texture2D* sheet = Texture2D::createPlaceholder("sheet", 64, 16);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(SpriteFrame::create(sheet, Rect(i * 16.0f, 0, 16, 16), format("f%d", i)));
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
    scene()->addChild(sprite);
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f, 2)));
    std::string shown;
    // Four pictures of 6 frames over two loops take 48 frames; 12 more show that the last one
    // stays.
    for (int i = 0; i < 48 + 12; ++i) {
        step(1);
        // The pictures are named f0 to f3, so dropping the first letter adds one digit per frame
        // to the string.
        shown += sprite->describePicture().substr(1);
    }
    // Six frames per picture, two loops, then the last picture stays.
    std::string expected;
    // Builds 000000111111222222333333 twice. The comparison drops its first digit, because the
    // change to the second picture already shows after the sixth step, leaving five zeros at the
    // front.
    for (int loop = 0; loop < 2; ++loop)
        for (int f = 0; f < 4; ++f)
            expected += std::string(6, static_cast<char>('0' + f));
    expected += std::string(12, '3');
    // The first picture shows from the start frame; each later one after 6 frames.
    EXPECT_EQ(shown, expected.substr(1) + "3");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackThatRemovesItsOwnTargetIsSafe) {
    bool freed = false;
    int afterwards = 0;
    {
        // Declared in an inner block so that the pointer cannot be used after the node is gone.
        Recorder* doomed = Recorder::create(nullptr, "doomed");
        doomed->onDestroy = &freed;
        scene()->addChild(doomed);
        doomed->runAction(Sequence::create(
            MoveBy::create(0.1f, Vec2(0, 10)),
            CallFuncN::create([](Node* self) { self->removeFromParentAndCleanup(true); }),
            CallFunc::create([&] { ++afterwards; })));
        // A second, longer action on the same node, still running when the callback removes it. It
        // has to disappear as well for the total to reach 0.
        doomed->runAction(MoveBy::create(5, Vec2(1, 1)));
    }
    // 0.1 s is 6 frames, so the removal happens in the last of these, while the manager is
    // stepping the node's own actions.
    step(6);
    step(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(afterwards, 0); // the rest of the sequence died with its node
    EXPECT_EQ(Director::getInstance()->getActionManager().totalActions(), 0u);
}

// An action whose stop() starts another on its node, as a blink's end may.
class Relay : public DelayTime {
public:
    // Lasts 10 s, longer than the test plays, so only an explicit stop ends it. The object is
    // autoreleased and the caller does not own it.
    static Relay* create() {
        auto* relay = new Relay();
        relay->autorelease();
        relay->initWithDuration(10);
        return relay;
    }
    // Reads the target after the base stop(), so this works only as long as that call leaves the
    // target set. With no target, nothing is started.
    void stop() override {
        DelayTime::stop();
        if (Node* target = getTarget())
            target->runAction(MoveBy::create(1, Vec2(60, 0)));
    }
};

TEST_F(ActionTest, WhatAStopStartsOnItsNodeRunsAndGoesWithIt) {
    bool freed = false;
    {
        Recorder* relayed = Recorder::create(nullptr, "relayed");
        relayed->onDestroy = &freed;
        scene()->addChild(relayed);
        relayed->runAction(Relay::create());
        step(1);
        // Stopping calls Relay::stop(), which adds a move while the node's actions are being
        // cleared. That new move must survive, hence the count of 1.
        relayed->stopAllActions();
        EXPECT_EQ(relayed->getNumberOfRunningActions(), 1u);
        // Half of the one-second move over 60 units brings x to 30, proving that the new action is
        // really stepped and not just counted.
        step(30);
        EXPECT_FLOAT_EQ(relayed->getPositionX(), 30);
        // Freed with its move still running: the move goes with it.
        relayed->removeFromParentAndCleanup(false);
    }
    // The node was removed without cleanup, so its actions were not stopped by the removal. It is
    // the end of the node itself that has to take the move out of the manager.
    step(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(Director::getInstance()->getActionManager().totalActions(), 0u);
    // A node that never ran anything answers without the manager.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, NodesThatComeAndGoLeaveTheOthersSteppingInTheirFirstOrder) {
    // Each node says its name every frame. Entries are taken off outside a walk (a node's
    // actions stopped from here) and inside one (a node whose call stops its own actions);
    // a node that starts again comes after the others.
    std::string frame;
    std::vector<std::string> frames;
    std::vector<Node*> nodes;
    for (char name : std::string("abcdef")) {
        Node* n = Node::create();
        scene()->addChild(n);
        const bool quitter = name == 'c';
        // A delay of exactly one frame followed by a call makes the node add its letter once per
        // frame, so the string shows the order in which the manager steps the nodes.
        n->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(1.0f / 60),
                             CallFuncN::create([&frame, &frames, name, quitter](Node* self) {
                                 frame += name;
                                 // frames gets its entry only after a step is over, so size 2
                                 // means the third frame is being played.
                                 if (quitter && frames.size() == 2)
                                     self->stopAllActions();
                             }))));
        nodes.push_back(n);
    }
    auto play = [&](int count) {
        for (int i = 0; i < count; ++i) {
            frame.clear();
            step(1);
            frames.push_back(frame);
        }
    };
    play(2);
    // Taken off between frames. The new action for b adds a capital B to tell it from the old one,
    // and its place at the end shows that a restarted node loses its earlier position.
    nodes[1]->stopAllActions();
    nodes[4]->stopAllActions();
    nodes[1]->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f / 60), CallFunc::create([&frame] { frame += 'B'; }))));
    play(3);
    // c says its name once more in the frame it stops; b's new action comes after f's.
    const std::vector<std::string> expected = {"abcdef", "abcdef", "acdfB", "adfB", "adfB"};
    EXPECT_EQ(frames, expected);
    // a, d, f and the restarted b have one action each; c and e have none left.
    EXPECT_EQ(Director::getInstance()->getActionManager().totalActions(), 4u);
}

TEST_F(ActionTest, FadesReachTheirOpacity) {
    node->setOpacity(0);
    node->runAction(FadeIn::create(0.5f));
    // 15 of 30 frames is half of 255, or 127.5; the tolerance of 1 accepts rounding either way.
    // The ends of both fades are exact.
    step(15);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    step(15);
    EXPECT_EQ(node->getOpacity(), 255);
    node->runAction(FadeOut::create(0.2f));
    step(12);
    EXPECT_EQ(node->getOpacity(), 0);
}

} // namespace
