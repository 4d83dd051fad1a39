/*
 * Records a frame's quads instead of drawing them, then settles in endFrame whether the inner
 * renderer replays them or shows its last frame again. The view given to beginFrame is kept by
 * pointer and must outlive endFrame.
 */
#include "engine/render/ChangedFramesRenderer.h"

#include "engine/View.h"
#include "engine/assets/Texture2D.h"

#include <utility>

namespace eng {

ChangedFramesRenderer::ChangedFramesRenderer(std::unique_ptr<Renderer> inner)
    : inner_(std::move(inner)) {}

void ChangedFramesRenderer::beginFrame(const View& view) {
    view_ = &view;
    frame_.frameSize = view.getFrameSize();
    frame_.design = view.getDesignResolutionSize();
    frame_.viewport = view.getViewportRect();
    frame_.quads.clear();
}

void ChangedFramesRenderer::drawQuad(Texture2D* texture, const Rect& source,
                                     const Rect& destination, Color3B tint, std::uint8_t alpha) {
    frame_.quads.push_back(
        {texture, texture ? texture->serial() : 0, source, destination, tint, alpha});
}

void ChangedFramesRenderer::endFrame() {
    lastQuads_ = frame_.quads.size();
    if (!view_)
        return;
    if (drewAny_ && frame_ == last_ && inner_->showAgain()) {
        ++repeated_;
        return;
    }
    inner_->beginFrame(*view_);
    for (const Quad& quad : frame_.quads)
        inner_->drawQuad(quad.texture, quad.source, quad.destination, quad.tint, quad.alpha);
    inner_->endFrame();
    drewAny_ = true;
    ++drawn_;
    // The drawn frame becomes the reference for the next comparison; the old one's quad storage
    // returns to frame_, where beginFrame clears it for reuse.
    std::swap(frame_, last_);
}

} // namespace eng
