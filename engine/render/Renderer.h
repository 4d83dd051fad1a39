// Renderer: where the node tree's pictures go. The visit hands each visible sprite or label to
// drawQuad with its destination rectangle already in design points; the renderer maps design
// points to pixels through the View (letterboxed, y flipped).
//
// Implementations: SdlRenderer (an SDL_Renderer: the window's, or a software one drawing to an
// offscreen surface for screenshots), WindowBlendRenderer (our blender on a window),
// NullRenderer (draws nothing; fastest headless runs), and ChangedFramesRenderer around one of
// them (a frame that repeats the last is only shown again).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>

namespace eng {

class Texture2D;
class View;

// What a parent passes down the visit: the accumulated translation and scale from node space
// to design points, and the accumulated opacity.
struct DrawContext {
    Vec2 offset; // design point of the node space's origin
    float scaleX = 1;
    float scaleY = 1;
    float opacity = 1; // 0..1
    // False when the renderer only counts what is drawn: the visit then works out no places,
    // scales or opacities, and each quad goes out with an empty destination.
    bool geometry = true;

    Vec2 toDesign(const Vec2& local) const {
        return {offset.x + local.x * scaleX, offset.y + local.y * scaleY};
    }
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const View& view) = 0;
    // `source` in texture pixels (origin top left); `destination` in design points (origin
    // bottom left, as the scene uses). `tint` multiplies the colour, `alpha` the opacity.
    virtual void drawQuad(Texture2D* texture, const Rect& source, const Rect& destination,
                          Color3B tint, std::uint8_t alpha) = 0;
    virtual void endFrame() = 0;

    // Writes the last finished frame as a PNG; false (and one stderr line) on failure, or
    // when this renderer keeps no pixels.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Number of quads drawn in the last frame (tests and benchmarks).
    virtual std::size_t lastFrameQuads() const = 0;
    // False for a renderer that keeps no pixels: it is given quads without their geometry.
    virtual bool needsGeometry() const { return true; }
    // Shows the last frame drawn again, as it stands, in place of a frame that repeats it; false
    // when the target does not hold that frame any more (or never keeps one) and the frame must
    // be drawn anew.
    virtual bool showAgain() { return false; }
};

} // namespace eng
