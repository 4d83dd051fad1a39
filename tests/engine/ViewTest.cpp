// View: fitting the design resolution into the frame, and pixel <-> design point mapping.
#include "Recording.h"

using namespace eng;
using namespace tamtest;

namespace {

// The tests make their own View, give it a design resolution and check the viewport and the point
// mapping that follow from it. The viewport is in frame pixels, centred in the frame.
class ViewTest : public EngineFixture {};

TEST_F(ViewTest, FitsTheDesignAreaByPolicy) {
    // For a 1080 x 960 frame the two ratios are 2 and 1. NoBorder takes the larger, giving a
    // height of 1920 and y = (960 - 1920) / 2 = -480; ShowAll takes the smaller, giving a width of
    // 540 and x = 270. ExactFit stretches each axis by itself, and the scale expected is the
    // horizontal one.
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Rect viewport;
        float scale;
    } cases[] = {
        {{540, 960}, ResolutionPolicy::NoBorder, Rect(0, 0, 540, 960), 1},
        {{1080, 1920}, ResolutionPolicy::NoBorder, Rect(0, 0, 1080, 1920), 2},
        {{1080, 960}, ResolutionPolicy::NoBorder, Rect(0, -480, 1080, 1920), 2}, // crops
        {{1080, 960}, ResolutionPolicy::ShowAll, Rect(270, 0, 540, 960), 1},     // bars
        {{540, 1920}, ResolutionPolicy::ShowAll, Rect(0, 480, 540, 960), 1},
        {{1080, 960}, ResolutionPolicy::ExactFit, Rect(0, 0, 1080, 960), 2},
    };
    for (const Case& c : cases) {
        View* view = View::createWithFrameSize("t", c.frame);
        view->setDesignResolutionSize(540, 960, c.policy);
        EXPECT_EQ(view->getViewportRect(), c.viewport)
            << c.frame.width << "x" << c.frame.height << " policy " << int(c.policy);
        EXPECT_FLOAT_EQ(view->getScale(), c.scale);
    }
}

TEST_F(ViewTest, MapsPixelsToDesignPointsWithYUpAndNothingInTheBars) {
    View* view = View::createWithFrameSize("t", Size(1080, 960));
    view->setDesignResolutionSize(540, 960, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->frameToDesign(Vec2(270, 0)), Vec2(0, 960));   // top left of the picture
    EXPECT_EQ(view->frameToDesign(Vec2(810, 960)), Vec2(540, 0)); // bottom right
    EXPECT_EQ(view->frameToDesign(Vec2(100, 500)), std::nullopt); // left bar
    EXPECT_EQ(view->designToFrame(Vec2(270, 480)), Vec2(540, 480));
    // The result is dereferenced unchecked, which needs a point inside the picture: (123, 456)
    // maps to pixel (393, 504), clear of the 270-pixel bars.
    const Vec2 back = *view->frameToDesign(view->designToFrame(Vec2(123, 456)));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
}

TEST_F(ViewTest, LaterResizeKeepsTheDesignAndLetterboxes) {
    // The launch: a design resolution with the frame's own aspect, filling it exactly.
    View* view = View::createWithFrameSize("t", Size(600, 960));
    view->setDesignResolutionSize(600, 960, ResolutionPolicy::NoBorder);
    EXPECT_EQ(view->getViewportRect(), Rect(0, 0, 600, 960));
    view->setFrameSize(Size(1200, 960));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(600, 960));
    // The resize replaces NoBorder, which would now scale by 2 and crop the height. ShowAll keeps
    // scale 1 and leaves (1200 - 600) / 2 = 300 pixels on each side.
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->getViewportRect(), Rect(300, 0, 600, 960));

    Director::getInstance()->setOpenGLView(view);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(600, 960));
}

} // namespace
