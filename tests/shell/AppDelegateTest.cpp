/*
 * Checks how the application starts up: the design size worked out from a frame size, the view and
 * first scene that launching leaves behind, the surface attributes, and animation stopping and
 * restarting around the background. The design-size cases call a free function and need no engine.
 * The others go through EngineFixture and read the result from the Director singleton or from
 * Application's static attributes.
 */
#include "shell/AppDelegate.h"
#include "shell/HomeScene.h"
#include "support/EngineFixture.h"

#include <cmath>

namespace {

using tamtest::EngineFixture;

TEST(DesignResolution, KeepsTheFramesAspectWithWidthOrHeightFixed) {
    struct Case {
        float frameW, frameH;
        float designW, designH;
    };
    // A frame wider than 9:16 keeps the width of 540: 1200 x 1920 gives 540 * 1920 / 1200 = 864. A
    // narrower one keeps the height of 960: 1080 x 2340 gives 960 * 1080 / 2340 = 443.0769.
    const Case cases[] = {
        {1080, 1920, 540, 960}, // 9:16
        {720, 1280, 540, 960},        {540, 960, 540, 960},
        {1200, 1920, 540, 864}, // wider: width stays 540
        {768, 1024, 540, 720},        {960, 960, 540, 540},
        {1080, 2340, 443.0769f, 960}, // narrower: height stays 960
        {480, 1920, 240, 960},
    };
    for (const Case& c : cases) {
        const eng::Size got = designResolutionFor({c.frameW, c.frameH});
        EXPECT_NEAR(got.width, c.designW, 0.001f) << c.frameW << " x " << c.frameH;
        EXPECT_NEAR(got.height, c.designH, 0.001f) << c.frameW << " x " << c.frameH;
    }
}

class AppDelegateTest : public EngineFixture {};

TEST_F(AppDelegateTest, LaunchFitsTheViewAndRunsTheHomeScreen) {
    eng::Director* director = eng::Director::getInstance();
    director->getOpenGLView()->setFrameSize({768, 1024});
    // Deliberately not 1/60, so the check below can only pass if launching sets the interval.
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
    // Resetting drops the fixture's view, which makes the case under test; the fixture's renderer
    // is then handed over again.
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
