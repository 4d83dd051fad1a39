// Core helpers: formatting, logging once, the fixed wall clock, object lists.
#include "Recording.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

#include <random>
#include <stdexcept>

using namespace eng;
using namespace tamtest;

namespace {

TEST(Core, FormatsLikePrintf) {
    EXPECT_EQ(format("tamzong%d.png", 3), "tamzong3.png");
    EXPECT_EQ(format("X%d", 12), "X12");
    EXPECT_EQ(format("%s", std::string(3000, 'a').c_str()).size(), 3000u); // no fixed buffer
    EXPECT_EQ(format("%s", ""), "");
}

TEST(Core, LogOnceSaysATagAndKeyOnlyOnce) {
    testing::internal::CaptureStderr();
    logOnce("assets", "a.png", "cannot read '%s'", "a.png");
    logOnce("assets", "a.png", "cannot read '%s'", "a.png");
    logOnce("fonts", "a.png", "other tag");     // same key, other tag: said
    logOnce("assets", "b.png", "other key");    // same tag, other key: said
    logOnce("assetsa.png", "", "run together"); // tag + key must not run into each other
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "assets: cannot read 'a.png'\nfonts: other tag\nassets: other key\n"
              "assetsa.png: run together\n");
}

TEST(Core, FixedClockStartsWhereToldAndMovesOneStepPerFrame) {
    WallClock::fix(1'700'000'000'123);
    WallTime t = WallClock::now();
    EXPECT_EQ(t.seconds, 1'700'000'000);
    EXPECT_EQ(t.microseconds, 123'000);
    for (int i = 0; i < 60; ++i)
        WallClock::advance(1.0 / 60.0);
    t = WallClock::now();
    EXPECT_EQ(t.seconds, 1'700'000'001);
    EXPECT_NEAR(static_cast<double>(t.microseconds), 123'000, 60);
    WallClock::fix(std::nullopt);
    EXPECT_GT(WallClock::now().seconds, 1'600'000'000); // real time again
}

TEST(Core, RefListHoldsOneReferencePerElement) {
    auto* list = RefList<Node>::create();
    list->retain();
    Node* a = Node::create();
    Node* b = Node::create();
    list->addObject(a);
    list->addObject(b);
    list->addObject(a);
    EXPECT_EQ(a->getReferenceCount(), 3u); // the pool's and two in the list
    list->removeObject(a);                 // the first match only
    EXPECT_EQ(list->count(), 2u);
    EXPECT_EQ(list->objectAtIndex(0), b);
    list->removeAllObjects();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    list->release();
    AutoreleasePool::current().drain();
}

TEST(Core, RefListSnapshotKeepsItsObjectsAliveThroughAWalkThatEmptiesTheList) {
    RefPtr<RefList<Node>> list = RefList<Node>::create();
    list->addObject(Node::create());
    list->addObject(Node::create());
    AutoreleasePool::current().drain(); // the list holds the only references now
    std::size_t walked = 0;
    for (Node* node : list->snapshot()) {
        list->removeAllObjects();
        EXPECT_EQ(node->getReferenceCount(), 1u); // the snapshot's
        ++walked;
    }
    EXPECT_EQ(walked, 2u);
    AutoreleasePool::current().drain();
}

// Removals from the front, the back and the middle, by object and by index, between adds:
// the list must read as a plain vector that had the same done to it, and hold one reference
// per entry. A list that keeps losing its oldest entries gives its unused front back.
TEST(Core, RefListKeepsItsOrderThroughRemovalsAnywhere) {
    struct Case {
        const char* name;
        int addsPerRound;
        int removalsPerRound;
        int where; // 0 front, 1 back, 2 middle, 3 by index from a draw
    };
    const Case cases[] = {
        {"oldest first", 3, 2, 0}, {"newest first", 3, 2, 1}, {"middle", 3, 2, 2},
        {"drawn index", 4, 3, 3},  {"drains", 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<RefList<Node>> list = RefList<Node>::create();
        std::vector<RefPtr<Node>> model;
        std::mt19937 draw(7);
        for (int round = 0; round < 200; ++round) {
            for (int i = 0; i < c.addsPerRound; ++i) {
                Node* node = Node::create();
                list->addObject(node);
                model.emplace_back(node);
            }
            for (int i = 0; i < c.removalsPerRound && !model.empty(); ++i) {
                const std::size_t n = model.size();
                const std::size_t at = c.where == 0   ? 0
                                       : c.where == 1 ? n - 1
                                       : c.where == 2 ? n / 2
                                                      : draw() % n;
                if (c.where == 3)
                    list->removeObjectAtIndex(at);
                else
                    list->removeObject(model[at].get());
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            ASSERT_EQ(list->count(), model.size()) << "round " << round;
            ASSERT_EQ(list->empty(), model.empty());
            std::size_t i = 0;
            for (Node* node : *list) {
                ASSERT_EQ(node, model[i].get()) << "round " << round << ", entry " << i;
                ASSERT_EQ(list->objectAtIndex(i), node);
                ++i;
            }
            AutoreleasePool::current().drain();
            for (const auto& node : model)
                ASSERT_EQ(node->getReferenceCount(), 2u); // the model's and the list's
        }
        EXPECT_THROW(list->objectAtIndex(model.size()), std::out_of_range);
        list->removeAllObjects();
        for (const auto& node : model)
            EXPECT_EQ(node->getReferenceCount(), 1u);
    }
}

// A change under a walk of the list itself would move the elements the walk stands on.
TEST(CoreDeathTest, RefListRefusesAChangeDuringAWalkOverIt) {
#ifdef NDEBUG
    GTEST_SKIP() << "the walk check is a debug assertion";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RefPtr<RefList<Node>> list = RefList<Node>::create();
    list->addObject(Node::create());
    list->addObject(Node::create());
    const struct {
        const char* what;
        void (*change)(RefList<Node>&, Node*);
    } kChanges[] = {
        {"add", [](RefList<Node>& l, Node*) { l.addObject(Node::create()); }},
        {"remove", [](RefList<Node>& l, Node* n) { l.removeObject(n); }},
        {"remove at", [](RefList<Node>& l, Node*) { l.removeObjectAtIndex(0); }},
        {"remove all", [](RefList<Node>& l, Node*) { l.removeAllObjects(); }},
    };
    for (const auto& c : kChanges)
        EXPECT_DEATH(
            {
                for (Node* node : *list)
                    c.change(*list, node);
            },
            "changed during a walk")
            << c.what;
    // Once the walk is over, the list changes freely again; a snapshot may be changed under.
    for (Node* node : *list)
        EXPECT_TRUE(list->containsObject(node));
    for (Node* node : list->snapshot())
        list->removeObject(node);
    EXPECT_TRUE(list->empty());
    AutoreleasePool::current().drain();
#endif
}

} // namespace
