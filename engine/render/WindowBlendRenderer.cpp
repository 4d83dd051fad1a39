#include "engine/render/WindowBlendRenderer.h"

#include "engine/View.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <utility>

namespace eng {

WindowBlendRenderer::WindowBlendRenderer(SDL_Window* window) : window_(window) {
    // Otherwise SDL backs the window's surface with an accelerated renderer of its own, the very
    // thing this renderer stands in for.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_AddEventWatch(&WindowBlendRenderer::watch, this);
}

WindowBlendRenderer::~WindowBlendRenderer() {
    SDL_DelEventWatch(&WindowBlendRenderer::watch, this);
}

int SDLCALL WindowBlendRenderer::watch(void* self, SDL_Event* event) {
    // SDL drops the window's surface as it tells of the new size; the next one, even at the
    // old one's address and size, holds none of the last frame.
    auto* renderer = static_cast<WindowBlendRenderer*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        event->window.windowID == SDL_GetWindowID(renderer->window_))
        renderer->shownValid_ = false;
    return 0;
}

void WindowBlendRenderer::fitFrame() {
    // A resize gives the window a new surface.
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (SdlRenderer::canDrawOn(window)) {
        // Compared by size too: a new surface may come at the old one's address.
        if (!frame_ || target_ != window || targetSize_ != std::pair{window->w, window->h}) {
            frame_.reset();
            frame_ = SdlRenderer::createOnSurface(window);
            target_ = frame_ ? window : nullptr;
            targetSize_ = {window->w, window->h};
            shownValid_ = false;
        }
    } else {
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        SDL_Surface* frame = frame_ ? frame_->surface() : nullptr;
        if (!frame || target_ || frame->w != width || frame->h != height) {
            frame_ = SdlRenderer::createOffscreen(width, height);
            shownValid_ = false;
        }
        target_ = nullptr;
    }
}

void WindowBlendRenderer::beginFrame(const View& view) {
    fitFrame();
    drawing_ = frame_ != nullptr;
    view_ = &view;
    framing_ = {view.getFrameSize(), view.getDesignResolutionSize(), view.getViewportRect()};
    quads_.clear();
}

void WindowBlendRenderer::drawQuad(Texture2D* texture, const Rect& source, const Rect& destination,
                                   Color3B tint, std::uint8_t alpha) {
    if (drawing_)
        quads_.push_back(Quad{texture, source, destination, tint, alpha});
}

void WindowBlendRenderer::endFrame() {
    if (!drawing_)
        return;
    drawing_ = false;
    if (!shownValid_ || framing_ != shownFraming_ || quads_ != shown_) {
        frame_->beginFrame(*view_);
        for (const Quad& quad : quads_)
            frame_->drawQuad(quad.texture, quad.source, quad.destination, quad.tint, quad.alpha);
        frame_->endFrame();
        std::swap(shown_, quads_);
        shownFraming_ = framing_;
        shownValid_ = true;
    }
    quads_.clear(); // lets go of the textures of the frame before
    view_ = nullptr;
    bool shown = true;
    if (!target_) {
        // A plain copy, converted to the window's format: the frame is opaque.
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        SDL_Surface* frame = frame_->surface();
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        shown = window && SDL_BlitSurface(frame, nullptr, window, nullptr) == 0;
    }
    if (!shown || SDL_UpdateWindowSurface(window_) != 0)
        logOnce("render", "window", "cannot show the frame in the window: %s", SDL_GetError());
}

bool WindowBlendRenderer::saveScreenshot(const std::string& path) {
    // Drawn on a window surface that a resize has replaced since: that frame is gone.
    if (!frame_ || (target_ && SDL_GetWindowSurface(window_) != target_)) {
        logLine("render", "cannot write the screenshot '%s': no frame drawn yet", path.c_str());
        return false;
    }
    return frame_->saveScreenshot(path);
}

std::size_t WindowBlendRenderer::lastFrameQuads() const {
    return frame_ ? frame_->lastFrameQuads() : 0;
}

} // namespace eng
