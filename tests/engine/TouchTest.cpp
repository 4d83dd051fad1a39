// Touch and key dispatch: topmost first, claims and swallowing, all-at-once listeners.
#include "Recording.h"

#include "engine/input/ListenerWalk.h"

#include <sstream>

using namespace eng;
using namespace tamtest;

namespace {

// A layer that writes every event it hears into the journal.
class Listener : public Layer {
public:
    // The journal is borrowed, not owned, so it has to outlive the layer. Each listener starts
    // with both touch and keyboard on; a test that wants silence must turn off both.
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

    // The entry is written before the answer, so a layer that declines still shows up in the
    // journal. The answer decides whether this layer hears the later moves and the end of the
    // touch.
    bool onTouchBegan(Touch* t) override {
        note("began", t);
        return claims_;
    }
    void onTouchMoved(Touch* t) override { note("moved", t); }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    // The capital letter in the entry tells the all-at-once callbacks from the one-by-one ones.
    // Only the first touch of a set is written, which makes one entry per set; the set must not be
    // empty.
    void onTouchesBegan(const std::vector<Touch*>& ts) override { note("Began", ts[0]); }
    // The journal gets the first touch with the x it came from, as in "high.Moved 25 from 10",
    // while the whole set goes to sets for the test that counts fingers.
    void onTouchesMoved(const std::vector<Touch*>& ts) override {
        std::ostringstream from;
        from << " from " << ts[0]->getPreviousLocation().x;
        note("Moved", ts[0], from.str());
        std::ostringstream set;
        // tellp() is 0 while nothing has been written, so the first touch gets no leading space:
        // two fingers give "1:30,0 2:-50,0".
        for (const Touch* t : ts)
            set << (set.tellp() ? " " : "") << t->getID() << ":" << t->getDelta().x << ","
                << t->getDelta().y;
        sets.push_back(set.str());
    }
    void onTouchesEnded(const std::vector<Touch*>& ts) override { note("Ended", ts[0]); }
    // Returning true ends the walk, so layers further down do not hear the key. The entry comes
    // first, so the layer that takes the key is listed too.
    bool onKeyPressed(KeyCode key) override {
        journal_->push_back(name_ + ".key " + std::string(keyName(key)));
        return takesKeys;
    }

    std::function<void()> onBegan; // runs inside onTouchBegan, before answering
    bool takesKeys = false;
    // Each set of moves heard: "id:dx,dy" per touch, in the set's order.
    std::vector<std::string> sets;

private:
    // Only x is written, so tests tell positions apart by x alone. An entry reads "name.what x",
    // for example "claimer.moved 20".
    void note(const char* what, Touch* t, const std::string& extra = "") {
        std::ostringstream line;
        line << name_ << "." << what << " " << t->getLocation().x << extra;
        journal_->push_back(line.str());
        // The callback runs after the entry is in the journal, so a callback that hides or removes
        // layers cannot lose it. The lower-case match leaves out the all-at-once "Began".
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
    // Each event gets a frame of its own, so the press, the move and the release are heard one
    // after another and never gathered together. The release is at the place of the move, and y
    // stays 0.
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
    // A child with negative z is drawn before its parent, so it is asked after the parent.
    add(root, "back", TouchMode::OneByOne, -1, false);
    Listener* front = add(root, "front", TouchMode::OneByOne, 0, false);
    add(front, "top", TouchMode::OneByOne, 3, false);
    add(scene(), "last", TouchMode::OneByOne, 0, false);
    // No listener claims or swallows the touch, so the walk runs to its end and the journal shows
    // the complete order.
    touchDown(0, Vec2(5, 5));
    step(1);
    EXPECT_EQ(journal, (Journal{"last.began 5", "top.began 5", "front.began 5", "root.began 5",
                                "back.began 5"}));
}

TEST_F(TouchTest, ClaimersGetMovesAndEndsAndSwallowingStopsEveryoneBelow) {
    add(scene(), "all", TouchMode::AllAtOnce, 0);
    add(scene(), "bottom", TouchMode::OneByOne, 1);
    // This one both claims and swallows, so neither "bottom" nor the all-at-once "all" hears the
    // touch. The two layers above it have been asked by then.
    add(scene(), "swallower", TouchMode::OneByOne, 2, true, true);
    // It declines the touch, so it has a began entry but no moved or ended one, and the walk goes
    // on to the swallower.
    add(scene(), "shy", TouchMode::OneByOne, 3, false);
    add(scene(), "claimer", TouchMode::OneByOne, 4, true, false);
    drag(10, 20);
    EXPECT_EQ(journal,
              (Journal{"claimer.began 10", "shy.began 10", "swallower.began 10", "claimer.moved 20",
                       "swallower.moved 20", "claimer.ended 20", "swallower.ended 20"}));
}

TEST_F(TouchTest, UnswallowedTouchesReachAllAtOnceListenersTopmostFirst) {
    add(scene(), "low", TouchMode::AllAtOnce, 0);
    // It claims without swallowing. Its began entry precedes that of "high", which lies above it,
    // because one-by-one listeners are served before the all-at-once ones whatever their z.
    add(scene(), "claimer", TouchMode::OneByOne, 1, true, false);
    add(scene(), "high", TouchMode::AllAtOnce, 2);
    drag(10, 25);
    EXPECT_EQ(journal, (Journal{"claimer.began 10", "high.Began 10", "low.Began 10",
                                "claimer.moved 25", "high.Moved 25 from 10", "low.Moved 25 from 10",
                                "claimer.ended 25", "high.Ended 25", "low.Ended 25"}));
}

TEST_F(TouchTest, DragOnlyTouchesSkipOneByOneListeners) {
    add(scene(), "all", TouchMode::AllAtOnce, 0);
    // This layer would claim and swallow the touch if it were asked, so "all" hearing it proves
    // that the menu was passed over.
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
    // It claims and swallows, so if hiding the parent did not silence it, the touch would never
    // reach childOfPaused.
    add(hidden, "underHidden", TouchMode::OneByOne, 0, true, true);
    Listener* off = Listener::create(&journal, "offStage", TouchMode::AllAtOnce);
    // The layer has no parent to hold it, so this reference keeps it alive while the events are
    // sent. It is silent because it is not in the scene, not because it is gone.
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
    // The layer above is asked first, and its callback hides the one below in the middle of the
    // walk. The lower layer was visible when the touch arrived, so visibility has to be looked at
    // again when its turn comes.
    above->onBegan = [&] {
        below->setVisible(false);
        above->removeFromParent(); // and itself: still safe
    };
    touchDown(0, Vec2(3, 3));
    step(1);
    EXPECT_EQ(journal, Journal{"above.began 3"});
}

TEST_F(TouchTest, KeysGoToKeyboardLayersTopmostFirstUntilOneTakesThem) {
    add(scene(), "under", TouchMode::AllAtOnce, 0);
    Listener* middle = add(scene(), "middle", TouchMode::AllAtOnce, 1);
    add(scene(), "over", TouchMode::AllAtOnce, 2);
    key(KeyCode::Left);
    EXPECT_EQ(journal, (Journal{"over.key left", "middle.key left", "under.key left"}));
    journal.clear();
    // The middle layer still hears the key it takes; only "under" loses it.
    middle->takesKeys = true;
    key(KeyCode::Left);
    EXPECT_EQ(journal, (Journal{"over.key left", "middle.key left"}));
    // Names are matched in lower case, the form keyName writes. "Escape" with a capital is no key
    // and gives an empty optional.
    EXPECT_EQ(keyFromName("space"), KeyCode::Space);
    EXPECT_EQ(keyFromName("enter"), KeyCode::Enter);
    EXPECT_EQ(keyFromName("Escape"), std::nullopt);
}

TEST_F(TouchTest, FingersMovingInOneFrameReachAllAtOnceListenersAsOneSet) {
    struct Move {
        int id;
        float dx, dy;
    };
    struct Case {
        const char* what;
        std::vector<Move> moves; // queued in this order, all in one frame
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {"one finger", {{1, 30, 0}}, {"1:30,0"}},
        {"two fingers apart", {{1, 30, 0}, {2, -50, 0}}, {"1:30,0 2:-50,0"}},
        {"two fingers together", {{1, 30, 30}, {2, 30, 30}}, {"1:30,30 2:30,30"}},
        {"three fingers, the last first", {{3, 1, 2}, {1, 3, 4}, {2, 5, 6}}, {"3:1,2 1:3,4 2:5,6"}},
        // A finger that moves twice in a frame starts a new set, so no move is lost.
        {"one finger twice", {{1, 10, 0}, {2, 5, 0}, {1, 20, 0}}, {"1:10,0 2:5,0", "1:20,0"}},
    };
    for (const Case& c : cases) {
        Listener* all = add(scene(), "all", TouchMode::AllAtOnce);
        // Indexed by touch id. Slot 0 is only filler, so ids 1 to 3 need no shifting.
        const Vec2 start[] = {{}, {100, 100}, {200, 200}, {300, 300}};
        for (int id = 1; id <= 3; ++id)
            touchDown(id, start[id]);
        step(1);
        // The cases give offsets but touchMove takes a position, so each finger's place is kept
        // here. Moving finger 1 by 10 and then 20 queues x 110 and 130, and the second set must
        // report 20, not 30.
        Vec2 at[] = {{}, start[1], start[2], start[3]};
        for (const Move& m : c.moves) {
            at[m.id] += Vec2(m.dx, m.dy);
            touchMove(m.id, at[m.id]);
        }
        // All the moves are queued before this single step, which is what puts them in the same
        // frame.
        step(1);
        EXPECT_EQ(all->sets, c.sets) << c.what;
        // The fingers are lifted where they ended and the listener is removed, so the next case
        // starts with no touch held and with empty sets.
        for (int id = 1; id <= 3; ++id)
            touchUp(id, at[id]);
        step(1);
        all->removeFromParent();
    }
}

TEST_F(TouchTest, AModalLayerTakesEveryTouchAndKeyWhereverItSits) {
    // The modal layer lies under a swallowing button layer and an all-at-once one, yet only it
    // and what it holds hear anything while it is on stage.
    add(scene(), "drag", TouchMode::AllAtOnce, 5);
    add(scene(), "buttons", TouchMode::OneByOne, 4, true, true);
    // The modal layer declines the touch itself, yet the buttons above it hear nothing: being
    // modal holds the others back, not claiming or swallowing.
    Listener* modal = add(scene(), "modal", TouchMode::OneByOne, 1, false);
    modal->setModal(true);
    add(modal, "inside", TouchMode::OneByOne, 0, false);
    drag(10, 20);
    key(KeyCode::Escape);
    EXPECT_EQ(journal, (Journal{"inside.began 10", "modal.began 10", "inside.key escape",
                                "modal.key escape"}));

    journal.clear();
    // With the modal layer hidden, the buttons are asked again and swallow the touch, so "drag"
    // stays silent although it lies above them.
    modal->setVisible(false); // off the screen, it holds nothing back
    drag(10, 20);
    EXPECT_EQ(journal, (Journal{"buttons.began 10", "buttons.moved 20", "buttons.ended 20"}));
}

// The dispatcher's single walk must gather what finding the input root and then collecting
// under it did, wherever the modal layer sits.
TEST_F(TouchTest, OneWalkFindsTheSameListenersAsTheModalRootAndACollect) {
    // The tree mixes modes and puts children on both sides of z 0, so a modal layer can sit before
    // or after its parent in draw order and each kind of search has something to find.
    Listener* a = add(scene(), "a", TouchMode::AllAtOnce, 5);
    Listener* b = add(scene(), "b", TouchMode::OneByOne, -1);
    Listener* b1 = add(b, "b1", TouchMode::AllAtOnce, 2);
    Listener* b2 = add(b, "b2", TouchMode::OneByOne, -3);
    Listener* c = add(scene(), "c", TouchMode::OneByOne, 0);
    Listener* c1 = add(c, "c1", TouchMode::OneByOne, 1);
    Listener* c2 = add(c, "c2", TouchMode::AllAtOnce, -1);
    add(c1, "c1a", TouchMode::OneByOne, 0);
    step(1);
    struct Case {
        const char* what;
        std::vector<Listener*> modal;
        Listener* hidden = nullptr;
    };
    const Case cases[] = {
        {"no modal layer", {}},
        {"modal on top", {a}},
        {"modal under the others", {b}},
        {"modal deep at z < 0", {b2}},
        {"modal inside a z >= 0 child", {c1}},
        {"modal inside a modal", {c, c1}},
        {"two modal siblings", {b, c}},
        {"a hidden modal", {b}, b},
        {"modal beside a hidden layer", {c2}, c},
    };
    for (const Case& k : cases) {
        // Both flags are set anew on these seven layers, so nothing carries over from the previous
        // case. With no hidden layer the pointer is null and all seven are visible.
        for (Listener* layer : {a, b, b1, b2, c, c1, c2}) {
            layer->setModal(std::find(k.modal.begin(), k.modal.end(), layer) != k.modal.end());
            layer->setVisible(layer != k.hidden);
        }
        for (Want want : {Want::OneByOne, Want::AllAtOnce, Want::Keyboard}) {
            std::vector<RefPtr<Layer>> twoWalks, oneWalk;
            // The reference result: first find the node that input is limited to, then collect
            // below it. collectHeard must reach the same list from the scene in one go.
            collect(inputRoot(scene()), want, twoWalks);
            collectHeard(scene(), want, oneWalk);
            // Vectors compare element by element, so the order of the listeners has to agree as
            // well as their choice.
            EXPECT_EQ(oneWalk, twoWalks) << k.what << " " << int(want);
        }
    }
}

} // namespace
