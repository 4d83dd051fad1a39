#include "engine/render/WindowBlendRenderer.h"

#include "engine/View.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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
    auto* renderer = static_cast<WindowBlendRenderer*>(self);
    if (event->type != SDL_WINDOWEVENT ||
        event->window.windowID != SDL_GetWindowID(renderer->window_))
        return 0;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL drops the window's surface as it tells of the new size; the next one, even at
        // the old one's address and size, holds none of the last frame.
        renderer->holdsLast_ = false;
        renderer->presentAll_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED: // the display server lost what the window showed
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        renderer->presentAll_ = true;
        break;
    default:
        break;
    }
    return 0;
}

void WindowBlendRenderer::beginFrame(const View& view) {
    // A resize gives the window a new surface.
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (SdlRenderer::canDrawOn(window)) {
        // Compared by size too: a new surface may come at the old one's address.
        if (!frame_ || target_ != window || targetSize_ != std::pair{window->w, window->h}) {
            frame_.reset();
            frame_ = SdlRenderer::createOnSurface(window);
            target_ = frame_ ? window : nullptr;
            targetSize_ = {window->w, window->h};
            presentAll_ = true;
        }
    } else {
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        SDL_Surface* frame = frame_ ? frame_->surface() : nullptr;
        if (!frame || target_ || frame->w != width || frame->h != height) {
            frame_ = SdlRenderer::createOffscreen(width, height);
            presentAll_ = true;
        }
        target_ = nullptr;
    }
    drawing_ = frame_ != nullptr;
    holdsLast_ = false;
    if (!drawing_)
        return;
    const Rect picture = view.getViewportRect();
    if (!(picture == picture_))
        presentAll_ = true; // the bars moved
    picture_ = picture;
    frame_->beginFrame(view);
}

void WindowBlendRenderer::drawQuad(Texture2D* texture, const Rect& source, const Rect& destination,
                                   Color3B tint, std::uint8_t alpha) {
    if (drawing_)
        frame_->drawQuad(texture, source, destination, tint, alpha);
}

void WindowBlendRenderer::endFrame() {
    if (!drawing_)
        return;
    drawing_ = false;
    frame_->endFrame();
    holdsLast_ = show();
}

bool WindowBlendRenderer::showAgain() {
    // The window's surface (or the offscreen frame) still holds the last frame until a resize.
    return holdsLast_ && show();
}

bool WindowBlendRenderer::show() {
    bool shown = true;
    if (!target_) {
        // A plain copy, converted to the window's format: the frame is opaque.
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        SDL_Surface* frame = frame_->surface();
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        shown = window && SDL_BlitSurface(frame, nullptr, window, nullptr) == 0;
    }
    if (!shown || present() != 0) {
        logOnce("render", "window", "cannot show the frame in the window: %s", SDL_GetError());
        return false;
    }
    return true;
}

int WindowBlendRenderer::present() {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window)
        return SDL_UpdateWindowSurface(window_); // fails, and says why
    SDL_Rect rect{0, 0, window->w, window->h};
    if (!std::exchange(presentAll_, false)) {
        // The letterbox bars stay black: only the picture goes to the display server, a pixel
        // wider each side than its rounded edges.
        const int left = std::max(int(std::floor(picture_.getMinX())) - 1, 0);
        const int top = std::max(int(std::floor(picture_.getMinY())) - 1, 0);
        const int right = std::min(int(std::ceil(picture_.getMaxX())) + 1, window->w);
        const int bottom = std::min(int(std::ceil(picture_.getMaxY())) + 1, window->h);
        if (right > left && bottom > top)
            rect = {left, top, right - left, bottom - top};
    }
    // Every frame is shown through this one call, which scripts/measure times.
    return SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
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
