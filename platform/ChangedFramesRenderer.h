// ChangedFramesRenderer: hands a frame to the window's renderer only when it differs from the
// last one drawn: the same quads (texture, rectangles, tint, alpha) in the same order on the
// same view. A browser keeps showing a canvas that nothing was drawn to, so a still screen (the
// home screen, a pause, a dialogue waiting for its tap) costs no drawing, no compositing and
// no battery after its first frame. Only for a host whose frames are paced by someone else
// (the browser's animation frames): a desktop window is paced by its present.
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class ChangedFramesRenderer final : public eng::Renderer {
public:
    explicit ChangedFramesRenderer(std::unique_ptr<eng::Renderer> window);

    void beginFrame(const eng::View& view) override;
    void drawQuad(eng::Texture2D* texture, const eng::Rect& source, const eng::Rect& destination,
                  eng::Color3B tint, std::uint8_t alpha) override;
    // Draws the frame through the window's renderer unless it repeats the last one drawn.
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override { return window_->saveScreenshot(path); }
    std::size_t lastFrameQuads() const override { return lastQuads_; }
    bool needsGeometry() const override { return window_->needsGeometry(); }

    // Frames handed on, and frames left out as repeats (tests, measuring).
    std::uint64_t framesDrawn() const { return drawn_; }
    std::uint64_t framesRepeated() const { return repeated_; }

private:
    // What a frame shows. The textures are held, so that none of them can be freed and another
    // made at its address while the frame is remembered.
    struct Quad {
        eng::RefPtr<eng::Texture2D> texture;
        eng::Rect source, destination;
        eng::Color3B tint;
        std::uint8_t alpha;
        bool operator==(const Quad&) const = default;
    };
    struct Frame {
        eng::Size frameSize, design;
        eng::Rect viewport;
        std::vector<Quad> quads;
        bool operator==(const Frame&) const = default;
    };

    std::unique_ptr<eng::Renderer> window_; // goes last: it holds the textures' copies
    const eng::View* view_ = nullptr;
    Frame frame_, last_;
    bool drewAny_ = false;
    std::size_t lastQuads_ = 0;
    std::uint64_t drawn_ = 0, repeated_ = 0;
};

} // namespace platform
