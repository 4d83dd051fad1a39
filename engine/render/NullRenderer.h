// NullRenderer: accepts every draw and keeps nothing.
#pragma once

#include "engine/render/Renderer.h"

namespace eng {

// Counts quads without looking at them. drawQuad adds to quads_ and endFrame copies the total to
// last_, so lastFrameQuads reports the last finished frame even while another is being counted.
class NullRenderer : public Renderer {
public:
    void beginFrame(const View&) override { quads_ = 0; }
    void drawQuad(Texture2D*, const Rect&, const Rect&, Color3B, std::uint8_t) override {
        ++quads_;
    }
    void endFrame() override { last_ = quads_; }
    bool saveScreenshot(const std::string& path) override;
    std::size_t lastFrameQuads() const override { return last_; }
    bool needsGeometry() const override { return false; }

private:
    std::size_t quads_ = 0, last_ = 0;
};

} // namespace eng
