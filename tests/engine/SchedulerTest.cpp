// Timers: whole-frame counting, order, re-scheduling, changes from inside callbacks.
#include "Recording.h"

#include "engine/time/Scheduler.h"

using namespace eng;
using namespace tamtest;

namespace {

class SchedulerTest : public SceneFixture {
protected:
    Recorder* add(const std::string& name) {
        Recorder* node = Recorder::create(&journal, name);
        scene()->addChild(node);
        return node;
    }
    Journal journal;
};

TEST_F(SchedulerTest, IntervalsFireOnExactFramesWithoutDrift) {
    struct Case {
        float seconds;
        int every; // frames between calls
    } cases[] = {{1.0f, 60}, {0.1f, 6}, {0.3f, 18}, {2.0f, 120}, {0.2f, 12}, {0.0f, 1}};
    for (const Case& c : cases) {
        std::vector<std::uint64_t> fired;
        Node* node = Node::create();
        scene()->addChild(node);
        const std::uint64_t start = frameNow();
        node->schedule(
            [&](float dt) {
                fired.push_back(frameNow() - start);
                EXPECT_FLOAT_EQ(dt, c.every / 60.0f) << c.seconds;
            },
            c.seconds, "t");
        step(60 * 30); // thirty seconds: float accumulation would have slipped by now
        ASSERT_EQ(fired.size(), std::size_t(60 * 30 / c.every)) << c.seconds;
        for (std::size_t i = 0; i < fired.size(); ++i)
            ASSERT_EQ(fired[i], (i + 1) * c.every) << c.seconds << " s, call " << i;
        node->removeFromParent();
    }
}

TEST(SchedulerFrames, FramesForRoundsToWholeFrames) {
    EXPECT_EQ(Scheduler::framesFor(0), 0u);
    EXPECT_EQ(Scheduler::framesFor(-1), 0u);
    EXPECT_EQ(Scheduler::framesFor(0.001), 1u); // never "every frame" by rounding down
    EXPECT_EQ(Scheduler::framesFor(1.0 / 60), 1u);
    EXPECT_EQ(Scheduler::framesFor(0.3), 18u);
    EXPECT_EQ(Scheduler::framesFor(7.0), 420u);
}

TEST_F(SchedulerTest, TimerScheduledInsideAFrameStartsCountingNextFrame) {
    Recorder* host = add("host");
    Recorder* late = add("late");
    std::uint64_t scheduledIn = 0;
    host->schedule(
        [&](float) {
            if (scheduledIn)
                return;
            scheduledIn = frameNow();
            late->schedule(&Recorder::tickA, 1.0f);
        },
        0, "once");
    step(70);
    ASSERT_NE(scheduledIn, 0u);
    EXPECT_EQ(journal, Journal{"late.a@" + std::to_string(scheduledIn + 60)});
}

TEST_F(SchedulerTest, UpdatesFirstThenNodesInFirstScheduleOrderThenTimerOrder) {
    Recorder* first = add("first");
    Recorder* second = add("second");
    second->schedule(&Recorder::tickA, 0);
    first->schedule(&Recorder::tickB, 0);
    first->schedule(&Recorder::tickA, 0);
    second->schedule(&Recorder::tickB, 0);
    first->scheduleUpdate(); // asked last, still runs before every timer
    step(1);
    std::string f = "@";
    f += std::to_string(frameNow());
    EXPECT_EQ(journal, (Journal{"first.update" + f, "second.a" + f, "second.b" + f, "first.b" + f,
                                "first.a" + f}));
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    Recorder* node = add("n");
    node->schedule(&Recorder::tickA, 1.0f);
    step(30);
    node->schedule(&Recorder::tickA, 0.75f); // keeps its 30 counted frames and its place
    node->schedule(&Recorder::tickB, 0.1f);
    step(15);
    ASSERT_EQ(journal.size(), 3u); // b twice (frames +6, +12), a once at 45 frames in total
    EXPECT_EQ(journal.back().substr(0, 3), "n.a");
    EXPECT_TRUE(node->isScheduled(&Recorder::tickA));
}

TEST_F(SchedulerTest, RepeatAndDelay) {
    Recorder* node = add("n");
    const std::uint64_t start = frameNow();
    node->schedule(&Recorder::tickA, 0.1f, 2, 0.5f); // first at +30, then +36, +42, done
    node->scheduleOnce(&Recorder::tickB, 1.0f);
    step(200);
    auto at = [&](std::uint64_t f) { return std::to_string(start + f); };
    EXPECT_EQ(journal,
              (Journal{"n.a@" + at(30), "n.a@" + at(36), "n.a@" + at(42), "n.b@" + at(60)}));
    EXPECT_FALSE(node->isScheduled(&Recorder::tickA));
    EXPECT_FALSE(node->isScheduled(&Recorder::tickB));
}

TEST_F(SchedulerTest, CallbacksMayChangeTimersAndTheTree) {
    Recorder* a = add("a");
    RefPtr<Recorder> b = add("b"); // kept alive while it is off stage
    int bCalls = 0, extraCalls = 0, selfCalls = 0;
    a->schedule(
        [&](float) {
            b->unschedule("b"); // later in this frame's walk
            a->unschedule("a"); // itself, mid-call
            b->schedule([&](float) { ++extraCalls; }, 0, "new");
            scene()->addChild(Node::create()); // the tree, too
            scene()->removeChild(b, false);    // keeps its timers, but off stage
        },
        0, "a");
    b->schedule([&](float) { ++bCalls; }, 0, "b");
    a->schedule([&](float) { ++selfCalls; }, 0, "after");
    step(3);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(extraCalls, 0); // b left the running scene
    EXPECT_EQ(selfCalls, 3);  // a's timer after the removed one still runs
    scene()->addChild(b);     // back on stage: its waiting timer runs again
    step(2);
    EXPECT_EQ(extraCalls, 2);
}

TEST_F(SchedulerTest, NodeRemovedAndFreedFromItsOwnTimer) {
    bool freed = false;
    int later = 0;
    {
        Recorder* doomed = add("doomed");
        doomed->onDestroy = &freed;
        doomed->schedule([doomed](float) { doomed->removeFromParent(); }, 0, "die");
        doomed->schedule([&](float) { ++later; }, 0, "after");
    }
    step(1);
    step(1); // the pool has let go too
    EXPECT_TRUE(freed);
    EXPECT_EQ(later, 0); // removal with cleanup stopped the rest of its timers at once
    EXPECT_EQ(Director::getInstance()->getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, NodePausedByItsOwnTimerMidWalkStopsAtOnceAndTheWalkGoesOn) {
    Recorder* before = add("before");
    Recorder* self = add("self");
    Recorder* after = add("after");
    before->schedule(&Recorder::tickA, 0);
    bool pausedOnce = false;
    self->schedule(
        [&](float) {
            self->note("pause");
            if (!pausedOnce) {
                pausedOnce = true;
                self->pause(); // in the middle of its own timers and of the frame's walk
            }
        },
        0, "pause");
    self->schedule(&Recorder::tickB, 0);
    after->schedule(&Recorder::tickA, 0);
    auto frame = [&](int k) { return "@" + std::to_string(frameNow() - 2 + k); };

    step(3); // the pause comes in the first of them
    EXPECT_EQ(journal, (Journal{"before.a" + frame(0), "self.pause" + frame(0),
                                "after.a" + frame(0), "before.a" + frame(1), "after.a" + frame(1),
                                "before.a" + frame(2), "after.a" + frame(2)}));

    journal.clear();
    self->resume(); // between frames: both its timers, in their order, from the next frame
    step(1);
    const std::string f = "@" + std::to_string(frameNow());
    EXPECT_EQ(journal, (Journal{"before.a" + f, "self.pause" + f, "self.b" + f, "after.a" + f}));
}

// Most nodes of a crowd go, the list the walk reads is rebuilt, and timers added meanwhile to
// nodes early in the order take their places there: the ones left keep their counts, their
// order, and their pauses.
TEST_F(SchedulerTest, TimersKeepCountsOrderAndPausesWhenMostOfACrowdGoes) {
    std::vector<Recorder*> crowd;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(add("n" + std::to_string(i)));
        crowd.back()->schedule(&Recorder::tickA, 0.1f); // every 6th frame
    }
    step(3);
    for (int i = 0; i < 40; ++i)
        if (i % 10 != 0)
            crowd[i]->removeFromParent();
    Recorder* first = crowd[0];
    Recorder* paused = crowd[10];
    Recorder* offStage = crowd[20];
    first->schedule(&Recorder::tickB, 0); // early in the order, added last
    paused->pause();
    paused->schedule(&Recorder::tickB, 0); // added while paused: waits too
    RefPtr<Recorder> keep = offStage;
    offStage->removeFromParentAndCleanup(false);
    offStage->pause(); // off stage and paused: back on stage it still waits
    scene()->addChild(offStage);

    journal.clear();
    step(3); // frames 4..6 since the crowd's timers started: the 6th fires the a's
    const std::string f4 = "@" + std::to_string(frameNow() - 2);
    const std::string f5 = "@" + std::to_string(frameNow() - 1);
    const std::string f6 = "@" + std::to_string(frameNow());
    EXPECT_EQ(journal, (Journal{"n0.b" + f4, "n0.b" + f5, "n0.a" + f6, "n0.b" + f6, "n30.a" + f6}));

    journal.clear();
    paused->resume();
    offStage->resume();
    step(6); // both count again from here: their a's kept the 3 frames counted before
    Journal expected;
    for (int k = 5; k >= 0; --k) {
        const std::string at = "@" + std::to_string(frameNow() - k);
        expected.push_back("n0.b" + at);
        if (k == 0)
            expected.insert(expected.end() - 1, "n0.a" + at);
        if (k == 3)
            expected.push_back("n10.a" + at);
        expected.push_back("n10.b" + at);
        if (k == 3)
            expected.push_back("n20.a" + at);
        if (k == 0)
            expected.push_back("n30.a" + at);
    }
    EXPECT_EQ(journal, expected);
}

TEST_F(SchedulerTest, UnscheduleAllCallbacksIncludesUpdate) {
    Recorder* node = add("n");
    node->scheduleUpdate();
    node->schedule(&Recorder::tickA, 0);
    node->unscheduleAllCallbacks();
    step(2);
    EXPECT_TRUE(journal.empty());
}

} // namespace
