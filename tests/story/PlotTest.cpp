// The dialogue player: lines and portraits, slide-ins, touches, the end that wakes the level,
// and the script's ownership.
#include "story/Plot.h"
#include "story/Plot2.h"
#include "support/EngineFixture.h"

#include <initializer_list>

namespace {

using namespace eng;
using tamtest::EngineFixture;

// A touch point no button covers.
constexpr Vec2 kTapPoint{270, 555};

// Speaker 1 gets the left portrait, tamzong0.png; any other number gets the right one,
// speakaside0.png.
struct Line {
    int speaker;
    const char* text;
};

// Script and items are allocated with plain new. The player they are handed to takes them over and
// frees them, so a script made here must go to a player and must not be deleted by the test.
PlotScript* makeScript(std::initializer_list<Line> lines) {
    auto* script = new PlotScript();
    for (const Line& line : lines)
        script->push_back(new PlotItem(line.speaker, 0, line.text));
    return script;
}

// Counts the touches that reach it, to show the dialogue swallows them.
class TouchCounter : public Layer {
public:
    static TouchCounter* create() { return createAndInit<TouchCounter>(); }
    bool init() override {
        if (!Layer::init())
            return false;
        // Without this the layer would receive no touches, and a count of 0 would prove nothing.
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        // Counts fingers rather than calls, as one call can carry several.
        began += (int)touches.size();
    }
    int began = 0;
};

class PlotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Taken before any script is made, so the tests compare against it and don't depend on
        // items alive elsewhere.
        linesBefore = PlotItem::liveCount();
        Scene* s = Scene::create();
        root = Layer::create();
        s->addChild(root);
        // The dialogue is given no pointer to this layer; it has to reach it through the tree,
        // where both are children of root and this one has tag 1.
        logic = TouchCounter::create();
        root->addChild(logic, 10, 1);
        runScene(s);
    }

    // What a level does to play a dialogue: add it over the logic, then freeze the logic.
    Plot* play(PlotScript* script) {
        Plot* plot = Plot::creatPlot(script);
        root->addChild(plot, 20);
        // Only the logic is paused, not root, so the dialogue beside it keeps moving and taking
        // touches.
        logic->pause();
        return plot;
    }

    // Returns the first sprite that isn't the word frame, or null. Look it up again after a touch,
    // since a new line can replace the sprite.
    static Sprite* portraitOf(Node* plot) {
        for (Node* child : plot->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && sprite->describePicture().find("wordFrame") == std::string::npos)
                return sprite;
        }
        return nullptr;
    }
    static Label* textOf(Node* plot) { return tamtest::findNode<Label>(plot); }

    // Compares pointers only and doesn't touch the plot itself.
    bool onStage(Node* plot) const {
        const auto& kids = root->getChildren();
        return std::find(kids.begin(), kids.end(), plot) != kids.end();
    }

    Layer* root = nullptr;
    TouchCounter* logic = nullptr;
    long linesBefore = 0;
};

TEST_F(PlotTest, ShowsFrameTextAndPortraitOfTheFirstLineAtOnce) {
    Plot* plot = play(makeScript({{1, "I am President Tam, and this is my college life."}}));

    Sprite* frame = nullptr;
    for (Node* child : plot->getChildren())
        if (child->describePicture().find("wordFrame.png") != std::string::npos)
            frame = dynamic_cast<Sprite*>(child);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPosition(), Vec2(270, 240));
    EXPECT_EQ(frame->getLocalZOrder(), 10);

    Label* text = textOf(plot);
    ASSERT_NE(text, nullptr);
    // The expected text goes through the same wrapping function, so this shows that the player
    // wraps its lines; the wrapping itself is checked with literal text in the Plot2 test.
    EXPECT_EQ(text->getString(), getShowWord("I am President Tam, and this is my college life."));
    EXPECT_EQ(text->getPosition(), Vec2(60, 350));
    // Anchored at its top left corner, so longer text grows downwards from y = 350.
    EXPECT_EQ(text->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(text->getColor(), Color3B::black());
    EXPECT_EQ(text->getLocalZOrder(), 10);

    Sprite* portrait = portraitOf(plot);
    ASSERT_NE(portrait, nullptr);
    EXPECT_NE(portrait->describePicture().find("tamzong0.png"), std::string::npos);
    EXPECT_EQ(portrait->getLocalZOrder(), 0);
}

TEST_F(PlotTest, PortraitsSlideInOnlyWhenTheSpeakerChanges) {
    struct Expect {
        const char* picture;
        Vec2 anchor;
        // Compared only for lines that don't slide; a sliding portrait has already left this point
        // when it is looked at.
        Vec2 start;
        bool slides;
        Vec2 rest;
    };
    // The left portrait is anchored at its left edge and moves from 0 to 50; the right one is
    // anchored at its right edge and moves from 540 to 490. Both travel 50 points inwards.
    const Expect expected[] = {
        {"tamzong0.png", {0, 0}, {0, 382}, true, {50, 382}},        // first line always slides
        {"tamzong0.png", {0, 0}, {50, 382}, false, {50, 382}},      // same speaker
        {"speakaside0.png", {1, 0}, {540, 379}, true, {490, 379}},  // change of speaker
        {"speakaside0.png", {1, 0}, {490, 379}, false, {490, 379}}, // same speaker
        {"speakaside0.png", {1, 0}, {540, 379}, true, {490, 379}},  // any non-1 is the other
        {"tamzong0.png", {0, 0}, {0, 382}, true, {50, 382}},        // and back
    };
    // Going from 0 to 7 keeps the picture but still slides, because the speaker's number is what
    // is compared.
    Plot* plot = play(makeScript({{1, "a"}, {1, "b"}, {0, "c"}, {0, "d"}, {7, "e"}, {1, "f"}}));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expect& e = expected[i];
        // The first line is up without a touch, so row 0 is checked before any tap.
        if (i > 0)
            tap(kTapPoint);
        Sprite* portrait = portraitOf(plot);
        ASSERT_NE(portrait, nullptr) << "line " << i;
        // The tap's second frame has already moved a slide by one step.
        if (e.slides)
            EXPECT_EQ(portrait->getNumberOfRunningActions(), 1u) << "line " << i;
        else
            EXPECT_EQ(portrait->getPosition(), e.start) << "line " << i;
        EXPECT_NE(portrait->describePicture().find(e.picture), std::string::npos) << "line " << i;
        EXPECT_EQ(portrait->getAnchorPoint(), e.anchor) << "line " << i;
        step(18);
        EXPECT_NEAR(portrait->getPositionX(), e.rest.x, 0.01) << "line " << i;
        EXPECT_EQ(portrait->getPositionY(), e.rest.y) << "line " << i;
        EXPECT_EQ(portrait->getNumberOfRunningActions(), 0u) << "line " << i;
    }
}

TEST_F(PlotTest, FirstLineStartsAtTheEdgeAndTakesAThirdOfASecond) {
    Plot* plot = play(makeScript({{0, "narrator"}}));
    Sprite* portrait = portraitOf(plot);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getPosition(), Vec2(540, 379));
    step(17);
    // At an even pace of 50 points in 18 frames, 17 frames leave the portrait near 492.8, so it
    // must still be short of its place here and arrive with the next frame.
    EXPECT_GT(portrait->getPositionX(), 490.5f);
    step(1);
    EXPECT_NEAR(portrait->getPositionX(), 490, 0.01);
}

TEST_F(PlotTest, TouchDuringASlideReplacesTheLineAtOnce) {
    Plot* plot = play(makeScript({{1, "first"}, {0, "second"}}));
    Sprite* old = portraitOf(plot);
    // The replaced portrait leaves the plot, so a handle is needed to read its parent and actions
    // afterwards.
    RefPtr<Sprite> keep(old);
    step(3); // mid-slide
    ASSERT_EQ(old->getNumberOfRunningActions(), 1u);

    // Only the press is sent before the checks, which shows that the line changes on touching down
    // and not on letting go.
    touchDown(0, kTapPoint);
    step(1);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(old->getNumberOfRunningActions(), 0u);
    Sprite* now = portraitOf(plot);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now->describePicture().find("speakaside0.png"), std::string::npos);
    EXPECT_EQ(textOf(plot)->getString(), "second");
    touchUp(0, kTapPoint);
    step(1);
}

TEST_F(PlotTest, TouchesAreSwallowedAndSeveralFingersInOneFrameAdvanceOnce) {
    Plot* plot = play(makeScript({{1, "one"}, {0, "two"}, {1, "three"}}));
    logic->resume(); // so a touch that leaked through would be counted
    touchDown(0, kTapPoint);
    touchDown(1, Vec2(100, 100));
    step(1);
    // Two fingers counted separately would have led on to "three".
    EXPECT_EQ(textOf(plot)->getString(), "two");
    EXPECT_EQ(logic->began, 0);
    touchUp(0, kTapPoint);
    touchUp(1, Vec2(100, 100));
    step(1);
}

TEST_F(PlotTest, TheTouchAfterTheLastLineFreesTheScriptAndWakesTheLogic) {
    Plot* plot = play(makeScript({{1, "one"}, {0, "two"}, {0, "three"}}));
    RefPtr<Plot> keep(plot);
    EXPECT_EQ(PlotItem::liveCount(), linesBefore + 3);
    // Three lines need three touches: the first shows "two", the second "three", and only the
    // third ends the dialogue.
    for (int touch = 1; touch <= 2; ++touch) {
        tap(kTapPoint);
        EXPECT_TRUE(logic->isPaused()) << "after touch " << touch;
        EXPECT_TRUE(onStage(plot));
    }
    tap(kTapPoint);
    EXPECT_FALSE(logic->isPaused());
    EXPECT_FALSE(onStage(plot));
    // The handle still keeps the player alive, so its children and the script are let go when the
    // dialogue ends and not when the player is destroyed.
    EXPECT_EQ(plot->getChildrenCount(), 0u);
    EXPECT_EQ(PlotItem::liveCount(), linesBefore);
}

TEST_F(PlotTest, AnEmptyScriptEndsOnItsFirstFrame) {
    Plot* plot = play(new PlotScript());
    ASSERT_NE(plot, nullptr);
    // The player takes itself off the stage without a touch, so it is held here for the check
    // below.
    RefPtr<Plot> keep(plot);
    step(2);
    EXPECT_FALSE(logic->isPaused());
    EXPECT_FALSE(onStage(plot));
}

TEST_F(PlotTest, APlayerThatGoesWithItsSceneFreesItsScript) {
    {
        Plot* plot = Plot::creatPlot(makeScript({{1, "one"}, {0, "two"}}));
        root->addChild(plot, 20);
        tap(kTapPoint);
        // The first line is over but still counted: lines are not freed one by one as they are
        // played.
        EXPECT_EQ(PlotItem::liveCount(), linesBefore + 2);
        // The script is unfinished, so it must be freed with the player. The block ends here so
        // that the plain pointer can't be used afterwards.
        root->removeChild(plot);
    }
    step(1);
    EXPECT_EQ(PlotItem::liveCount(), linesBefore);
}

TEST_F(PlotTest, DescribesItsProgress) {
    Plot* plot = play(makeScript({{1, "one"}, {0, "two"}}));
    Fields fields;
    plot->describeFields(fields);
    ASSERT_EQ(fields.items().size(), 3u);
    EXPECT_EQ(fields.items()[0].first, "index");
    // The index is already 1 while the first line is showing, so it points past the current line.
    EXPECT_EQ(std::get<long long>(fields.items()[0].second), 1);
    EXPECT_EQ(std::get<long long>(fields.items()[1].second), 2);
    EXPECT_EQ(std::get<long long>(fields.items()[2].second), 1);
}

// The second level's layer: records the flag and is paused while the dialogue plays.
class SecondLevelStandIn : public Layer, public Plot2Host {
public:
    static SecondLevelStandIn* create() { return createAndInit<SecondLevelStandIn>(); }
    void setPlot2IsOver(bool over) override {
        overCalls += 1;
        lastOver = over;
        // Records whether the layer was still paused at the moment of the call, which is how the
        // test can tell the order of telling and resuming.
        pausedWhenTold = isPaused();
    }
    int overCalls = 0;
    bool lastOver = false;
    bool pausedWhenTold = false;
};

TEST_F(PlotTest, Plot2TellsTheSecondLevelThenResumesIt) {
    auto* level = SecondLevelStandIn::create();
    root->addChild(level);
    Plot2* plot = Plot2::creatPlot2(makeScript({{0, "qqqqqqqqqqqqqqqqqqqqqqqqqqqq"}}));
    // Here the dialogue is a child of the very layer that is paused, not a neighbour as with Plot,
    // and it must still take the touch below.
    level->addChild(plot, 12, 12);
    level->pause();
    // Of 28 letters, 27 fit in the first row; a hyphen and a newline follow, and one letter is
    // left over.
    EXPECT_EQ(textOf(plot)->getString(), std::string(27, 'q') + "-\nq");

    tap(kTapPoint);
    EXPECT_EQ(level->overCalls, 1);
    EXPECT_TRUE(level->lastOver);
    EXPECT_TRUE(level->pausedWhenTold);
    EXPECT_FALSE(level->isPaused());
    EXPECT_EQ(level->getChildByTag(12), nullptr);
    EXPECT_EQ(PlotItem::liveCount(), linesBefore);
}

} // namespace
