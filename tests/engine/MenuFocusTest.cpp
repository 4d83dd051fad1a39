// The keyboard's menu focus: which menus take the keys, the order the arrows walk, pressing,
// and what clears it.
#include "Recording.h"

#include "engine/input/MenuFocus.h"

using namespace eng;
using namespace tamtest;

namespace {

class MenuFocusTest : public SceneFixture {
protected:
    // A button named `name` at `at` (a 48 x 48 placeholder) that writes its name when pressed.
    ImageButton* button(const std::string& name, Vec2 at) {
        auto* b = ImageButton::create(name + ".png", name + "_pressed.png",
                                      [this, name](Ref*) { pressed.push_back(name); });
        b->setPosition(at);
        return b;
    }
    Menu* menu(Node* parent, std::initializer_list<ImageButton*> buttons, int z = 0) {
        Menu* m = Menu::create(buttons);
        m->setPosition(0, 0);
        parent->addChild(m, z);
        return m;
    }
    // The picture the focused button shows, or "-" without a focus.
    std::string focus() const {
        const ImageButton* b = Director::getInstance()->getTouchDispatcher().menuFocus().focused();
        return b ? b->describePicture() : "-";
    }
    Journal pressed;
};

TEST_F(MenuFocusTest, ArrowsWalkTheButtonsInScreenOrderAndEnterPressesTheFocusedOne) {
    // Added out of order; on the screen: a on top, b and c on one row below, b left of c.
    menu(scene(), {button("c", {400, 150}), button("a", {390, 760}), button("b", {140, 150})});
    struct Step {
        KeyCode key;
        const char* focus;
        Journal pressed;
    };
    const Step steps[] = {
        {KeyCode::Down, "a_pressed.png", {}}, // the first press only shows the focus
        {KeyCode::Down, "b_pressed.png", {}},     {KeyCode::Right, "c_pressed.png", {}},
        {KeyCode::Down, "a_pressed.png", {}}, // round again
        {KeyCode::Up, "c_pressed.png", {}},       {KeyCode::Left, "b_pressed.png", {}},
        {KeyCode::Enter, "b_pressed.png", {"b"}}, {KeyCode::Space, "b_pressed.png", {"b", "b"}},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focus(), s.focus) << keyName(s.key);
        EXPECT_EQ(pressed, s.pressed) << keyName(s.key);
    }
    // A mouse press clears it; the next key shows it on the first button again.
    tap({20, 20});
    EXPECT_EQ(focus(), "-");
    key(KeyCode::Enter);
    EXPECT_EQ(focus(), "a_pressed.png");
    EXPECT_EQ(pressed, (Journal{"b", "b"}));
}

TEST_F(MenuFocusTest, OnlyTheTopMostMenuAndItsSiblingsTakeTheKeys) {
    struct Case {
        const char* what;
        std::function<void(Node* top)> arrange;
        const char* focus; // after one press of Down
    };
    const Case cases[] = {
        {"the top menu with its sibling", [](Node*) {}, "top1_pressed.png"},
        {"a disabled top menu lets the one below take them",
         [](Node* top) {
             for (Node* child : top->getChildren())
                 if (auto* m = dynamic_cast<Menu*>(child))
                     m->setEnabled(false);
         },
         "low_pressed.png"},
        {"a top menu with keys of its own takes none",
         [](Node* top) {
             for (Node* child : top->getChildren())
                 if (auto* m = dynamic_cast<Menu*>(child))
                     m->setFocusable(false);
         },
         "-"},
        {"a dialogue over everything takes none",
         [](Node* top) {
             Layer* dialogue = Layer::create();
             dialogue->setTouchEnabled(true);
             dialogue->setTouchMode(TouchMode::OneByOne);
             dialogue->setSwallowsTouches(true);
             top->getParent()->addChild(dialogue, 99);
         },
         "-"},
    };
    for (const Case& c : cases) {
        menu(scene(), {button("low", {270, 800})}, 0);
        Layer* top = Layer::create();
        scene()->addChild(top, 5);
        menu(top, {button("top2", {270, 300})});
        menu(top, {button("top1", {270, 400})});
        c.arrange(top);
        key(KeyCode::Down);
        EXPECT_EQ(focus(), c.focus) << c.what;
        scene()->removeAllChildrenWithCleanup(true);
        step(1);
        EXPECT_EQ(focus(), "-") << c.what << ": its button went";
    }
}

TEST_F(MenuFocusTest, AFocusOnAButtonThatIsHiddenIsDroppedAndDrawsAnOutline) {
    ImageButton* a = button("a", {270, 600});
    menu(scene(), {a, button("b", {270, 400})});
    QuadLog quads;
    Director::getInstance()->setRenderer(&quads);
    step(1);
    const std::size_t plain = quads.quads.size();
    key(KeyCode::Down);
    EXPECT_TRUE(a->isFocused());
    EXPECT_EQ(quads.quads.size(), plain + 4) << "an outline of four bars";
    a->setVisible(false);
    step(1);
    EXPECT_FALSE(a->isFocused());
    a->setVisible(true);
    step(1);
    EXPECT_EQ(a->describePicture(), "a.png") << "back in its normal picture";
    Director::getInstance()->setRenderer(&renderer);
}

TEST_F(MenuFocusTest, TouchesMadeFromKeysAreDroppedWhileAMenuTakesTheKeys) {
    menu(scene(), {button("a", {270, 600})});
    auto* drag = CountingLayer::create();
    scene()->addChild(drag, -1);
    const int& drags = drag->touches;
    InputEvent down(InputEvent::Kind::TouchDown);
    down.touchId = 2000;
    down.location = {270, 480};
    down.fromKey = true;
    Director::getInstance()->queueInput(down);
    step(1);
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(Director::getInstance()->getTouchDispatcher().activeTouchCount(), 0u);
    touchDown(1, {270, 480}); // a real finger still drags
    step(1);
    EXPECT_EQ(drags, 1);
}

} // namespace
