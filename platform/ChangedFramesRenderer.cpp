/*
 * Gathers a frame's quads in frame_, then endFrame compares the whole with last_ and either counts
 * a repeat or replays the quads to window_. beginFrame has to come first: it empties the list and
 * supplies the view that endFrame passes on.
 */
#include "platform/ChangedFramesRenderer.h"

#include "engine/View.h"

#include <utility>

namespace platform {

ChangedFramesRenderer::ChangedFramesRenderer(std::unique_ptr<eng::Renderer> window)
    : window_(std::move(window)) {}

void ChangedFramesRenderer::beginFrame(const eng::View& view) {
    view_ = &view;
    frame_.frameSize = view.getFrameSize();
    frame_.design = view.getDesignResolutionSize();
    frame_.viewport = view.getViewportRect();
    frame_.quads.clear();
}

void ChangedFramesRenderer::drawQuad(eng::Texture2D* texture, const eng::Rect& source,
                                     const eng::Rect& destination, eng::Color3B tint,
                                     std::uint8_t alpha) {
    frame_.quads.push_back({texture, source, destination, tint, alpha});
}

void ChangedFramesRenderer::endFrame() {
    lastQuads_ = frame_.quads.size();
    if (!view_)
        return;
    if (drewAny_ && frame_ == last_) {
        ++repeated_;
        return;
    }
    window_->beginFrame(*view_);
    for (const Quad& quad : frame_.quads)
        window_->drawQuad(quad.texture, quad.source, quad.destination, quad.tint, quad.alpha);
    window_->endFrame();
    drewAny_ = true;
    ++drawn_;
    // Swapping keeps both vectors' storage for reuse; the older quads now in frame_ go at the next
    // beginFrame.
    std::swap(frame_, last_);
}

} // namespace platform
