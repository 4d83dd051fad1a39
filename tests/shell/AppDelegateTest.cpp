/*
 * Checks what AppDelegate does to the engine at launch and on background and foreground events. A
 * test prepares the shared Director first, with a frame size, a stale interval or no view, then
 * launches and reads the results back from the Director and its view. The order matters, because
 * launch derives the design size from the frame it finds. The last test needs no launch: it calls
 * the surface and lifecycle hooks directly.
 */
#include "shell/AppDelegate.h"
#include "shell/HomeScene.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <string>

namespace {

using tamtest::EngineFixture;

class AppDelegateTest : public EngineFixture {};

// Phones from 9:21 to 3:4 are filled; wider frames get 9:16 and narrower ones 9:21, with bars.
TEST_F(AppDelegateTest, LaunchFitsEachFrameInsideTheBandAndLetterboxesOutsideIt) {
    // The frame is in screen pixels and win is the expected design size. Inside the band one
    // design side is fixed and the other follows the frame: 1200x1920 keeps width 540 and gets
    // height 540 * 1920 / 1200 = 864, while 390x844 keeps height 960 and gets width 960 * 390 /
    // 844 = 443.6.
    struct Case {
        float frameW, frameH;
        float winW, winH;
        bool letterboxed;
    };
    const Case cases[] = {
        {1080, 1920, 540, 960, false},                                      // 9:16
        {720, 1280, 540, 960, false},        {1200, 1920, 540, 864, false}, // wider: 540 wide
        {540, 720, 540, 720, false}, // 3:4, the band's wide end
        {768, 1024, 540, 720, false},        {390, 844, 443.6019f, 960, false}, // narrower: 960
        {1080, 2340, 443.0769f, 960, false}, {1920, 1080, 540, 960, true},      // landscape screen
        {2000, 800, 540, 960, true},         {960, 960, 540, 960, true},
        {400, 1200, 411.4286f, 960, true}, // narrower than 9:21
        {480, 1920, 411.4286f, 960, true},
    };
    for (const Case& c : cases) {
        freshDirector();
        eng::View* view = eng::Director::getInstance()->getOpenGLView();
        view->setFrameSize({c.frameW, c.frameH});
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        const std::string frame =
            std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH));
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        EXPECT_NEAR(win.width, c.winW, 0.001f) << frame;
        EXPECT_NEAR(win.height, c.winH, 0.001f) << frame;
        // The picture keeps its aspect: it fills the frame, or one pair of its sides.
        const eng::Rect shown = view->getViewportRect();
        // Exact float comparison is intended: a frame inside the band must be covered to the
        // pixel, with no rounding gap at an edge.
        const bool filled = shown.origin.x == 0 && shown.origin.y == 0 &&
                            shown.size.width == c.frameW && shown.size.height == c.frameH;
        // The two flags must be opposites, so this fails both for unexpected bars and for missing
        // ones.
        EXPECT_NE(filled, c.letterboxed) << frame;
        EXPECT_NEAR(shown.size.width / shown.size.height, c.winW / c.winH, 0.001f) << frame;
        EXPECT_TRUE(shown.origin.x >= 0 && shown.origin.y >= 0) << frame << ": cropped";
    }
}

TEST_F(AppDelegateTest, LaunchFitsTheViewAndRunsTheHomeScreen) {
    eng::Director* director = eng::Director::getInstance();
    director->getOpenGLView()->setFrameSize({768, 1024});
    // Differs on purpose from the 1/60 expected below, so the check passes only if launch sets the
    // interval itself.
    director->setAnimationInterval(0.5);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    step(1);

    EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60);
    const eng::View* view = director->getOpenGLView();
    EXPECT_EQ(view->getName(), "test"); // an existing view is kept
    EXPECT_EQ(view->getDesignResolutionSize(), eng::Size(540, 720));
    EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::NoBorder);
    ASSERT_NE(scene(), nullptr);
    ASSERT_EQ(scene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<HomeScene*>(scene()->getChildren()[0]), nullptr);
}

TEST_F(AppDelegateTest, LaunchMakesANamedViewWhenThereIsNone) {
    eng::Director* director = eng::Director::getInstance();
    // Launch keeps an existing view, so the director must have none here. The renderer is set
    // again after the reset, before launch.
    director->reset();
    director->setRenderer(&renderer);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getName(), "My Game");
}

TEST_F(AppDelegateTest, SurfaceAttributesAndBackgroundForeground) {
    AppDelegate app;
    app.initGLContextAttrs();
    const eng::GLContextAttrs& attrs = eng::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    eng::Director* director = eng::Director::getInstance();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

} // namespace
