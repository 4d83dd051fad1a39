// A shot's flight against the engine's own move-then-call on a twin shot fired beside it: the
// two stand on the same point every frame and leave on the same frame, through the level's
// pause, the director's, a stay off stage and a cleanup.
#include "Level2Fixture.h"

#include "play/RunThen.h"

#include <functional>
#include <vector>

namespace {

using l2test::Level2Fixture;

constexpr eng::Vec2 kFrom{100, 200};
constexpr eng::Vec2 kTo{400, 900};
constexpr float kSeconds = 2;
constexpr int kFlightFrames = 120;

class ShotFlightTest : public Level2Fixture {
protected:
    void SetUp() override {
        Level2Fixture::SetUp();
        closeDialogue();
        holdTimers(); // no fire and no collision pass: the two shots fly alone
    }

    // A hero shot flown by the level, as createABullet does.
    Item* fireFlown() {
        Item* shot = Item::createItemWithKindAndEffect(Item::kBullet, Item::kHeroBullet);
        shot->setPosition(kFrom);
        level()->flights->launch(ShotFlight::create(kSeconds, kTo, level(), true), shot);
        level()->addChild(shot, 6);
        level()->heroBullets->addObject(shot);
        return shot;
    }
    // Its twin, moved by a node action and taken off by a call, fired in the same frame.
    Item* fireTwin() {
        Item* shot = Item::createItemWithKindAndEffect(Item::kBullet, Item::kHeroBullet);
        shot->setPosition(kFrom);
        runThen(shot, eng::MoveTo::create(kSeconds, kTo),
                [this, shot] { level()->destroyHeroBullet(shot); });
        level()->addChild(shot, 6);
        level()->heroBullets->addObject(shot);
        return shot;
    }
    bool listed(const Item* shot) const { return level()->heroBullets->containsObject(shot); }
    bool onStage(const Item* shot) const { return shot->getParent() == level(); }
};

struct Interruption {
    const char* name;
    int at; // frames into the flight
    std::function<void(SecondLevel&, Item*)> begin, end;
    int lasting; // frames until end(); 0: never ended
};

TEST_F(ShotFlightTest, AFlightKeepsInStepWithANodesMoveAndCall) {
    auto* director = eng::Director::getInstance();
    const Interruption cases[] = {
        {"none", 0, nullptr, nullptr, 0},
        {"level paused (its shots fly on)", 30, [](SecondLevel& level, Item*) { level.pause(); },
         [](SecondLevel& level, Item*) { level.resume(); }, 20},
        {"director paused", 30, [&](SecondLevel&, Item*) { director->pause(); },
         [&](SecondLevel&, Item*) { director->resume(); }, 20},
        {"off stage, then back", 30,
         [](SecondLevel&, Item* shot) { shot->removeFromParentAndCleanup(false); },
         [](SecondLevel& level, Item* shot) { level.addChild(shot, 6); }, 20},
        {"taken off with cleanup", 30, [](SecondLevel&, Item* shot) { shot->removeFromParent(); },
         nullptr, 0},
    };
    for (const Interruption& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<Item> flown = fireFlown();
        eng::RefPtr<Item> twin = fireTwin();
        bool landed = false;
        for (int frame = 0; frame < kFlightFrames + 40 && !landed; ++frame) {
            if (c.begin && frame == c.at) {
                c.begin(*level(), flown);
                c.begin(*level(), twin);
            }
            if (c.end && frame == c.at + c.lasting) {
                c.end(*level(), flown);
                c.end(*level(), twin);
            }
            step(1);
            ASSERT_EQ(flown->getPosition(), twin->getPosition()) << "frame " << frame;
            ASSERT_EQ(listed(flown), listed(twin)) << "frame " << frame;
            ASSERT_EQ(onStage(flown), onStage(twin)) << "frame " << frame;
            landed = !listed(flown);
        }
        EXPECT_EQ(landed, c.begin == nullptr || c.end != nullptr);
        if (landed) {
            EXPECT_EQ(flown->getPosition(), kTo);
        }
        // What is left of either leaves before the next case.
        for (Item* shot : {flown.get(), twin.get()}) {
            level()->heroBullets->removeObject(shot);
            shot->removeFromParent();
        }
    }
}

// Puts shots back on the level when a finger comes down: in the frame's input, before its moves.
class PutBack : public eng::Layer {
public:
    static PutBack* create(eng::Node* level, std::vector<eng::RefPtr<Item>> shots) {
        auto* layer = eng::createAndInit<PutBack>();
        layer->level_ = level;
        layer->shots_ = std::move(shots);
        layer->setTouchEnabled(true);
        return layer;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>&) override {
        for (Item* shot : shots_)
            level_->addChild(shot, 6);
    }

private:
    eng::Node* level_ = nullptr;
    std::vector<eng::RefPtr<Item>> shots_;
};

TEST_F(ShotFlightTest, PutBackDuringAFrameAFlightWaitsForTheNextOne) {
    eng::RefPtr<Item> flown = fireFlown();
    eng::RefPtr<Item> twin = fireTwin();
    step(30);
    for (Item* shot : {flown.get(), twin.get()})
        shot->removeFromParentAndCleanup(false);
    const eng::Vec2 stood = flown->getPosition();
    level()->addChild(PutBack::create(level(), {flown, twin}), 20);
    touchDown(0, {270, 480});
    step(1);
    EXPECT_EQ(flown->getPosition(), stood);
    for (int frame = 0; frame < kFlightFrames && listed(flown); ++frame) {
        step(1);
        ASSERT_EQ(flown->getPosition(), twin->getPosition()) << "frame " << frame;
        ASSERT_EQ(listed(flown), listed(twin)) << "frame " << frame;
    }
    EXPECT_FALSE(listed(twin));
}

TEST_F(ShotFlightTest, AShotFreedInFlightIsForgotten) {
    eng::RefPtr<Item> kept = fireFlown();
    {
        Item* freed = fireFlown();
        step(10);
        level()->heroBullets->removeObject(freed);
        freed->removeFromParentAndCleanup(false); // no cleanup: its flight only waits
    }
    step(1); // the pool drained: the shot is gone, its flight with it
    step(kFlightFrames);
    EXPECT_EQ(kept->getPosition(), kTo);
    EXPECT_FALSE(listed(kept));
    EXPECT_EQ(level()->flights->count(), 0u);
}

} // namespace
