// Menus: fire on release inside, pressed picture while held, disabled or hidden ignore.
#include "Recording.h"

using namespace eng;
using namespace tamtest;

namespace {

// Sends touches at a menu with one button and checks how often its callback ran, whether it looks
// pressed and which touches go on to the layers below. SetUp centres the button on (200, 300) and
// puts the menu at z 1, above whatever a test adds at z 0. touchDown, touchMove and touchUp queue
// input that takes effect in the next step, while the results of tap can be checked straight away.
class MenuTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Missing pictures give 48 x 48 placeholders: a button covers (x +- 24, y +- 24).
        button =
            ImageButton::create("missing_normal.png", "missing_pressed.png", [this](Ref* sender) {
                ++fired;
                // The lambda captures this, so button is read at the time of the press, when SetUp
                // has long assigned it.
                EXPECT_EQ(sender, button);
            });
        button->setPosition(200, 300);
        menu = Menu::create({button});
        scene()->addChild(menu, 1);
        below = Layer::create();
        scene()->addChild(below, 0);
    }
    int fired = 0;
    ImageButton* button = nullptr;
    Menu* menu = nullptr;
    Layer* below = nullptr;
};

TEST_F(MenuTest, FiresOnReleaseInsideOnly) {
    tap(Vec2(210, 310));
    EXPECT_EQ(fired, 1);
    tap(Vec2(200 + 25, 300)); // just outside the box
    EXPECT_EQ(fired, 1);

    // One touch, id 0, is held through the rest of the test. The pressed state follows the finger
    // on and off the button, but firing is decided by where it lifts.
    touchDown(0, Vec2(200, 300));
    step(1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->describePicture(), "missing_pressed.png");
    touchMove(0, Vec2(400, 300));
    step(1);
    EXPECT_FALSE(button->isPressed()); // finger slid off
    EXPECT_EQ(button->describePicture(), "missing_normal.png");
    touchMove(0, Vec2(201, 299));
    step(1);
    EXPECT_TRUE(button->isPressed()); // and back on
    touchMove(0, Vec2(400, 300));
    step(1);
    touchUp(0, Vec2(400, 300));
    step(1);
    EXPECT_EQ(fired, 1); // released outside: nothing
    EXPECT_FALSE(button->isPressed());
}

TEST_F(MenuTest, APressSoundsBeforeTheCallbackUnlessTheButtonIsSilent) {
    // The cues are static because a button keeps the pointer it is given, as the comparison with
    // &kClick shows.
    static constexpr SoundCue kClick{"click", "click.wav"};
    static constexpr SoundCue kBell{"bell", "bell.wav"};
    ImageButton::setDefaultPressSound(&kClick);
    // No parent holds these two buttons, so the RefPtr keeps them alive when step drains the pool.
    RefPtr<ImageButton> clicks = ImageButton::create("a.png", "b.png", [](Ref*) {
        // The cue is already listed while the callback runs, which proves the order.
        EXPECT_EQ(cuesOfTheFrame(), std::vector<std::string>{"click"});
    });
    ImageButton::setDefaultPressSound(nullptr);
    RefPtr<ImageButton> silent = ImageButton::create("a.png", "b.png", nullptr);
    EXPECT_EQ(button->getPressSound(), nullptr) << "made before there was a default";
    EXPECT_EQ(clicks->getPressSound(), &kClick);
    EXPECT_EQ(silent->getPressSound(), nullptr);

    clicks->activate();
    silent->setPressSound(&kBell);
    silent->activate(); // no callback: still heard
    EXPECT_EQ(cuesOfTheFrame(), (std::vector<std::string>{"click", "bell"}));
    // A new frame starts with an empty cue list; without this step the earlier click and bell
    // would still be there.
    step(1);
    silent->setPressSound(nullptr);
    silent->activate();
    EXPECT_TRUE(cuesOfTheFrame().empty());
}

TEST_F(MenuTest, IgnoresTouchesWhenDisabledOrHidden) {
    struct Case {
        const char* name;
        std::function<void(bool)> set; // true: the ignoring state
    } cases[] = {
        {"menu disabled", [&](bool on) { menu->setEnabled(!on); }},
        {"menu hidden", [&](bool on) { menu->setVisible(!on); }},
        {"button disabled", [&](bool on) { button->setEnabled(!on); }},
        {"button hidden", [&](bool on) { button->setVisible(!on); }},
        {"menu paused", [&](bool on) { on ? menu->pause() : menu->resume(); }},
    };
    // Each case is undone and fired is reset, so the next one starts from a working button and a
    // count of zero.
    for (const Case& c : cases) {
        c.set(true);
        tap(Vec2(200, 300));
        EXPECT_EQ(fired, 0) << c.name;
        EXPECT_FALSE(button->isPressed()) << c.name;
        c.set(false);
        tap(Vec2(200, 300));
        EXPECT_EQ(fired, 1) << c.name << ": back on";
        fired = 0;
    }
}

TEST_F(MenuTest, HiddenWhileHeldLetsGoAndTakesTheNextTouch) {
    touchDown(0, Vec2(200, 300));
    step(1);
    ASSERT_TRUE(button->isPressed());
    menu->setVisible(false);
    // The release is merely queued here, so the menu is already hidden when step delivers it.
    touchUp(0, Vec2(200, 300));
    step(1);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(button->isPressed());
    menu->setVisible(true);
    // Fires only if the menu has let go of the earlier touch.
    tap(Vec2(200, 300));
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, WorksWhileTheDirectorIsPausedAndSwallowsItsTouches) {
    int heardBelow = 0;
    struct Below : Layer {
        int* heard = nullptr;
        void onTouchesBegan(const std::vector<Touch*>&) override { ++*heard; }
    };
    // Below has no create(), so init and autorelease are called by hand; the scene's reference
    // then keeps the layer.
    auto* layer = new Below();
    layer->init();
    layer->autorelease();
    layer->heard = &heardBelow;
    layer->setTouchEnabled(true);
    scene()->addChild(layer, 0);
    Director::getInstance()->pause();
    tap(Vec2(200, 300));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(heardBelow, 0); // the menu took it
    tap(Vec2(10, 10));
    EXPECT_EQ(heardBelow, 1); // not on a button: passes through
}

TEST_F(MenuTest, HitTestIsInWorldSpace) {
    menu->setPosition(100, 50); // buttons sit in the menu's space
    // The button's centre has moved to (200 + 100, 300 + 50) = (300, 350), so its old place is
    // well outside the 24 unit reach.
    tap(Vec2(200, 300));
    EXPECT_EQ(fired, 0);
    tap(Vec2(300, 350));
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuAndReplaceTheScene) {
    bool freed = false;
    auto* watched = Recorder::create(nullptr, "w");
    watched->onDestroy = &freed;
    // As a child of the first button, this node is freed only when the button goes, so it shows
    // that the removed menu's tree was really released.
    button->addChild(watched);
    auto* other = ImageButton::create("a.png", "b.png", [&](Ref*) {
        // The menu leaves the scene while it is still handling the touch that led here, so it has
        // to outlive this call.
        menu->removeFromParent();
        Director::getInstance()->replaceScene(Scene::create());
    });
    other->setPosition(50, 50);
    menu->addChild(other);
    tap(Vec2(50, 50));
    // The new scene comes in at the start of the next frame, and the pool drains at the end of
    // one.
    step(2);
    EXPECT_TRUE(freed);
}

} // namespace
