// ChangedFramesRenderer: hands a frame to the renderer it wraps only when it differs from the
// last one drawn: the same quads (picture, rectangles, tint, alpha) in the same order on the
// same view. A repeat is only shown again (Renderer::showAgain), so a still screen (the home
// screen, a pause, a dialogue waiting for its tap) costs no blending, and in a browser no
// drawing or compositing, after its first frame. A renderer whose target cannot show its last
// frame again is given every frame, as without this.
#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class ChangedFramesRenderer final : public Renderer {
public:
    explicit ChangedFramesRenderer(std::unique_ptr<Renderer> inner);

    void beginFrame(const View& view) override;
    void drawQuad(Texture2D* texture, const Rect& source, const Rect& destination, Color3B tint,
                  std::uint8_t alpha) override;
    // Draws the frame through the wrapped renderer unless it repeats the last one drawn.
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override { return inner_->saveScreenshot(path); }
    std::size_t lastFrameQuads() const override { return lastQuads_; }
    bool needsGeometry() const override { return inner_->needsGeometry(); }

    Renderer& inner() const { return *inner_; }
    // Frames handed on, and frames only shown again (tests, measuring).
    std::uint64_t framesDrawn() const { return drawn_; }
    std::uint64_t framesRepeated() const { return repeated_; }

private:
    // A quad, its picture known by the texture's serial: a new picture at a freed one's address
    // is a new picture, and no texture is held past its frame.
    struct Quad {
        Texture2D* texture; // valid during the frame only
        std::uint64_t serial;
        Rect source, destination;
        Color3B tint;
        std::uint8_t alpha;
        bool operator==(const Quad& other) const {
            return serial == other.serial && source == other.source &&
                   destination == other.destination && tint == other.tint && alpha == other.alpha;
        }
    };
    struct Frame {
        Size frameSize, design;
        Rect viewport;
        std::vector<Quad> quads;
        bool operator==(const Frame&) const = default;
    };

    std::unique_ptr<Renderer> inner_;
    const View* view_ = nullptr;
    Frame frame_, last_;
    bool drewAny_ = false;
    std::size_t lastQuads_ = 0;
    std::uint64_t drawn_ = 0, repeated_ = 0;
};

} // namespace eng
