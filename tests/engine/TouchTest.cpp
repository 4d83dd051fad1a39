// Touch and key dispatch: topmost first, claims and swallowing, all-at-once listeners.
#include "Recording.h"

#include <sstream>

using namespace eng;
using namespace tamtest;

namespace {

// A layer that writes every event it hears into the journal.
class Listener : public Layer {
public:
    static Listener* create(Journal* journal, std::string name, TouchMode mode, bool claims = true,
                            bool swallows = false) {
        auto* layer = new Listener();
        layer->journal_ = journal;
        layer->name_ = std::move(name);
        layer->claims_ = claims;
        bool ok = layer->init();
        layer->setTouchEnabled(true);
        layer->setTouchMode(mode);
        layer->setSwallowsTouches(swallows);
        layer->setKeyboardEnabled(true);
        return autoreleaseIfInit(layer, ok);
    }

    bool onTouchBegan(Touch* t) override {
        note("began", t);
        return claims_;
    }
    void onTouchMoved(Touch* t) override { note("moved", t); }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void onTouchesBegan(const std::vector<Touch*>& ts) override { note("Began", ts[0]); }
    void onTouchesMoved(const std::vector<Touch*>& ts) override {
        std::ostringstream from;
        from << " from " << ts[0]->getPreviousLocation().x;
        note("Moved", ts[0], from.str());
    }
    void onTouchesEnded(const std::vector<Touch*>& ts) override { note("Ended", ts[0]); }
    void onKeyPressed(KeyCode key) override {
        journal_->push_back(name_ + ".key " + std::string(keyName(key)));
    }

    std::function<void()> onBegan; // runs inside onTouchBegan, before answering

private:
    void note(const char* what, Touch* t, const std::string& extra = "") {
        std::ostringstream line;
        line << name_ << "." << what << " " << t->getLocation().x << extra;
        journal_->push_back(line.str());
        if (onBegan && std::string(what) == "began")
            onBegan();
    }

    Journal* journal_ = nullptr;
    std::string name_;
    bool claims_ = true;
};

class TouchTest : public SceneFixture {
protected:
    Listener* add(Node* parent, const std::string& name, TouchMode mode, int z = 0,
                  bool claims = true, bool swallows = false) {
        Listener* layer = Listener::create(&journal, name, mode, claims, swallows);
        parent->addChild(layer, z);
        return layer;
    }
    void drag(float from, float to) {
        touchDown(1, Vec2(from, 0));
        step(1);
        touchMove(1, Vec2(to, 0));
        step(1);
        touchUp(1, Vec2(to, 0));
        step(1);
    }
    Journal journal;
};

TEST_F(TouchTest, OneByOneListenersAreAskedInReverseDrawOrder) {
    // Draw order: back(-1) under root, root itself, front(0), then its child top(3) and the
    // later sibling last(0); touch order is the exact reverse.
    Listener* root = add(scene(), "root", TouchMode::OneByOne, 0, false);
    add(root, "back", TouchMode::OneByOne, -1, false);
    Listener* front = add(root, "front", TouchMode::OneByOne, 0, false);
    add(front, "top", TouchMode::OneByOne, 3, false);
    add(scene(), "last", TouchMode::OneByOne, 0, false);
    touchDown(0, Vec2(5, 5));
    step(1);
    EXPECT_EQ(journal, (Journal{"last.began 5", "top.began 5", "front.began 5", "root.began 5",
                                "back.began 5"}));
}

TEST_F(TouchTest, ClaimersGetMovesAndEndsAndSwallowingStopsEveryoneBelow) {
    add(scene(), "all", TouchMode::AllAtOnce, 0);
    add(scene(), "bottom", TouchMode::OneByOne, 1);
    add(scene(), "swallower", TouchMode::OneByOne, 2, true, true);
    add(scene(), "shy", TouchMode::OneByOne, 3, false);
    add(scene(), "claimer", TouchMode::OneByOne, 4, true, false);
    drag(10, 20);
    EXPECT_EQ(journal,
              (Journal{"claimer.began 10", "shy.began 10", "swallower.began 10", "claimer.moved 20",
                       "swallower.moved 20", "claimer.ended 20", "swallower.ended 20"}));
}

TEST_F(TouchTest, UnswallowedTouchesReachAllAtOnceListenersTopmostFirst) {
    add(scene(), "low", TouchMode::AllAtOnce, 0);
    add(scene(), "claimer", TouchMode::OneByOne, 1, true, false);
    add(scene(), "high", TouchMode::AllAtOnce, 2);
    drag(10, 25);
    EXPECT_EQ(journal, (Journal{"claimer.began 10", "high.Began 10", "low.Began 10",
                                "claimer.moved 25", "high.Moved 25 from 10", "low.Moved 25 from 10",
                                "claimer.ended 25", "high.Ended 25", "low.Ended 25"}));
}

TEST_F(TouchTest, DragOnlyTouchesSkipOneByOneListeners) {
    add(scene(), "all", TouchMode::AllAtOnce, 0);
    add(scene(), "menu", TouchMode::OneByOne, 1, true, true);
    InputEvent down(InputEvent::Kind::TouchDown);
    down.touchId = 9;
    down.location = Vec2(7, 7);
    down.dragOnly = true;
    Director::getInstance()->queueInput(down);
    step(1);
    EXPECT_EQ(journal, Journal{"all.Began 7"});
}

TEST_F(TouchTest, PausedInvisibleOrOffStageLayersHearNothing) {
    Listener* paused = add(scene(), "paused", TouchMode::AllAtOnce);
    paused->pause();
    add(paused, "childOfPaused", TouchMode::AllAtOnce); // a node pause is the node's own
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene()->addChild(hidden);
    add(hidden, "underHidden", TouchMode::OneByOne, 0, true, true);
    Listener* off = Listener::create(&journal, "offStage", TouchMode::AllAtOnce);
    RefPtr<Listener> keep(off);
    Listener* disabled = add(scene(), "disabled", TouchMode::AllAtOnce);
    disabled->setTouchEnabled(false);
    disabled->setKeyboardEnabled(false);
    touchDown(0, Vec2(1, 1));
    step(1);
    key(KeyCode::Escape);
    EXPECT_EQ(journal, (Journal{"childOfPaused.Began 1", "childOfPaused.key escape"}));
}

TEST_F(TouchTest, ListenerHiddenByAnEarlierCallbackIsSkipped) {
    Listener* below = add(scene(), "below", TouchMode::OneByOne, 0, false);
    Listener* above = add(scene(), "above", TouchMode::OneByOne, 1, false);
    above->onBegan = [&] {
        below->setVisible(false);
        above->removeFromParent(); // and itself: still safe
    };
    touchDown(0, Vec2(3, 3));
    step(1);
    EXPECT_EQ(journal, Journal{"above.began 3"});
}

TEST_F(TouchTest, KeysGoToKeyboardLayersTopmostFirst) {
    add(scene(), "under", TouchMode::AllAtOnce, 0);
    add(scene(), "over", TouchMode::AllAtOnce, 1);
    key(KeyCode::Left);
    EXPECT_EQ(journal, (Journal{"over.key left", "under.key left"}));
    EXPECT_EQ(keyFromName("space"), KeyCode::Space);
    EXPECT_EQ(keyFromName("enter"), KeyCode::Enter);
    EXPECT_EQ(keyFromName("Escape"), std::nullopt);
}

} // namespace
