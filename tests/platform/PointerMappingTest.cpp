#include "platform/PointerMapping.h"

#include "engine/core/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using eng::Size;
using eng::Vec2;

// The view as the desktop host keeps it: fitted at launch, then told each new drawable size.
class PointerMapping : public ::testing::Test {
protected:
    void SetUp() override {
        view = eng::View::createWithFrameSize("My Game", {540, 960});
        view->retain();
        view->setDesignResolutionSize(540, 960, eng::ResolutionPolicy::NoBorder);
    }
    void TearDown() override {
        view->release();
        eng::AutoreleasePool::current().drain();
    }
    eng::View* view = nullptr;
};

std::string show(std::optional<Vec2> p) {
    if (!p)
        return "none";
    char text[48];
    std::snprintf(text, sizeof text, "%g,%g", p->x + 0.0f, p->y + 0.0f); // no "-0"
    return text;
}

TEST_F(PointerMapping, ClicksLandOnTheDesignPointAtAnyScaleAndAfterResizes) {
    struct Case {
        const char* what;
        Size window, drawable; // points, pixels
        Vec2 at;               // window points
        const char* design;    // as show() prints it; "none" in a bar
        const char* clamped;
    };
    const Case cases[] = {
        // The quit button's centre in a 540 x 960 window at 1x and on a 2x screen.
        {"1x", {540, 960}, {540, 960}, {270, 910}, "270,50", "270,50"},
        {"2x", {540, 960}, {1080, 1920}, {270, 910}, "270,50", "270,50"},
        {"1.5x", {540, 960}, {810, 1440}, {0, 0}, "0,960", "0,960"},
        // Wider: bars left and right of a picture 960 high, 230 points in.
        {"wide 1x", {1000, 960}, {1000, 960}, {500, 910}, "270,50", "270,50"},
        {"wide 2x", {1000, 960}, {2000, 1920}, {500, 910}, "270,50", "270,50"},
        {"wide bar", {1000, 960}, {2000, 1920}, {100, 480}, "none", "0,480"},
        {"wide right bar", {1000, 960}, {2000, 1920}, {900, 10}, "none", "540,950"},
        // Taller: bars above and below, 120 points each.
        {"tall 1x", {540, 1200}, {540, 1200}, {270, 1030}, "270,50", "270,50"},
        {"tall 2x", {540, 1200}, {1080, 2400}, {270, 1030}, "270,50", "270,50"},
        {"tall top bar", {540, 1200}, {1080, 2400}, {270, 50}, "none", "270,960"},
        {"tall bottom edge", {540, 1200}, {1080, 2400}, {540, 1080}, "540,0", "540,0"},
        // Half the size on a 2x screen: the picture is scaled down evenly.
        {"small 2x", {270, 480}, {540, 960}, {135, 455}, "270,50", "270,50"},
        // Past the window itself, as a drag outside gives.
        {"outside", {540, 960}, {1080, 1920}, {-40, 2000}, "none", "0,0"},
    };
    for (const Case& c : cases) {
        view->setFrameSize(c.drawable);
        EXPECT_EQ(show(platform::windowToDesign(*view, c.window, c.drawable, c.at, false)),
                  c.design)
            << c.what;
        EXPECT_EQ(show(platform::windowToDesign(*view, c.window, c.drawable, c.at, true)),
                  c.clamped)
            << c.what;
    }
}

TEST_F(PointerMapping, EveryDrawnPointMapsBackToItself) {
    // The inverse of drawing: a design point drawn at a pixel, seen at that pixel's window
    // point, is clicked back to the same design point, in odd sizes and scales too.
    const Size windows[] = {{541, 963}, {1280, 720}, {333, 1024}};
    for (float scale : {1.0f, 1.25f, 2.0f}) {
        for (const Size& window : windows) {
            const Size drawable{window.width * scale, window.height * scale};
            view->setFrameSize(drawable);
            for (Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{17.5f, 903}, Vec2{270, 480}}) {
                const Vec2 pixel = view->designToFrame(p);
                const Vec2 at{pixel.x / scale, pixel.y / scale};
                auto back = platform::windowToDesign(*view, window, drawable, at, false);
                ASSERT_TRUE(back) << window.width << "x" << window.height << " at " << scale;
                EXPECT_NEAR(back->x, p.x, 1e-3) << window.width << "x" << window.height;
                EXPECT_NEAR(back->y, p.y, 1e-3) << window.width << "x" << window.height;
            }
        }
    }
}

TEST_F(PointerMapping, ADragReleasedPastThePictureAlwaysLandsOnItsEdge) {
    // A release that maps to nothing leaves the finger down for good, and the mouse dead. At
    // many odd window sizes the picture's edge pixel rounds to just outside the design area,
    // so clamping in pixels is not enough.
    for (int w = 300; w < 1400; w += 7) {
        for (int h = 500; h < 1500; h += 11) {
            const Size window{float(w), float(h)};
            view->setFrameSize(window);
            for (Vec2 at : {Vec2{-5, -5}, Vec2{window.width + 5, window.height + 5},
                            Vec2{window.width, 0}, Vec2{0, window.height}}) {
                auto p = platform::windowToDesign(*view, window, window, at, true);
                ASSERT_TRUE(p) << w << "x" << h << " at " << at.x << "," << at.y;
                EXPECT_TRUE(p->x >= 0 && p->x <= 540 && p->y >= 0 && p->y <= 960)
                    << w << "x" << h << " gives " << show(p);
            }
        }
    }
}

} // namespace
