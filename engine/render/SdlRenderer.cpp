// SdlRenderer: the node tree's quads through SDL_RenderCopy.
//
// Destination edges are rounded to whole pixels on their own (not position and size), so
// pieces laid edge to edge, like the scrolling background's halves, never show a seam, and
// the software renderer's output depends on nothing but the quads.
#include "engine/render/SdlRenderer.h"

#include "engine/View.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Echo.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace eng {

namespace {

// An SDL stream into a string: the PNG is made in memory, then written with every write and
// the close checked (SDL_image does not report a short write).
struct MemoryStream {
    std::string bytes;
    std::size_t at = 0;

    static MemoryStream& of(SDL_RWops* rw) {
        return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    }
    static Sint64 size(SDL_RWops* rw) { return Sint64(of(rw).bytes.size()); }
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        MemoryStream& m = of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(m.at)
                                                    : size(rw);
        if (base + offset < 0)
            return -1;
        m.at = std::size_t(base + offset);
        return Sint64(m.at);
    }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        MemoryStream& m = of(rw);
        const std::size_t n = size * count;
        if (m.bytes.size() < m.at + n)
            m.bytes.resize(m.at + n);
        std::memcpy(m.bytes.data() + m.at, data, n);
        m.at += n;
        return count;
    }
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

bool writePng(SDL_Surface* surface, const std::string& path) {
    // RGB only: screenshots are compared by colour, and an alpha channel would only invite
    // differences that nobody sees.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        logLine("render", "cannot write the screenshot %s: %s", echoedPath(path).c_str(),
                SDL_GetError());
        return false;
    }
    MemoryStream png;
    SDL_RWops* rw = SDL_AllocRW();
    int status = -1;
    if (rw) {
        rw->hidden.unknown.data1 = &png;
        rw->size = MemoryStream::size;
        rw->seek = MemoryStream::seek;
        rw->read = MemoryStream::read;
        rw->write = MemoryStream::write;
        rw->close = MemoryStream::close;
        status = IMG_SavePNG_RW(rgb, rw, 1);
    }
    SDL_FreeSurface(rgb);
    if (status != 0) {
        logLine("render", "cannot write the screenshot %s: %s", echoedPath(path).c_str(),
                IMG_GetError());
        return false;
    }
    std::string why;
    if (!writeWholeFile(path, png.bytes, why)) {
        logLine("render", "cannot write the screenshot %s: %s", echoedPath(path).c_str(),
                why.c_str());
        return false;
    }
    return true;
}

// Far enough outside any frame to be culled, near enough that pixel arithmetic cannot overflow.
int roundPixel(float value) {
    return (int)std::lround(std::clamp(value, -1e6f, 1e6f));
}

// Each edge rounded on its own, so that rectangles laid edge to edge still meet.
SDL_Rect pixelEdges(float left, float top, float right, float bottom) {
    SDL_Rect r{roundPixel(left), roundPixel(top), 0, 0};
    r.w = roundPixel(right) - r.x;
    r.h = roundPixel(bottom) - r.y;
    return r;
}

// The texture no longer has a copy in any renderer.
void forgetCopy(Texture2D* texture) {
    texture->backendHandle = nullptr;
    texture->backendOwner = nullptr;
    texture->backendFree = nullptr;
}

bool finite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, nullptr, false) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool ownsSurface)
    : renderer_(renderer), surface_(surface), ownsSurface_(ownsSurface) {}

bool SdlRenderer::canDrawOn(const SDL_Surface* surface) {
    // The alpha byte of an XRGB target is never read: colours blend the same.
    return surface && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                       surface->format->format == SDL_PIXELFORMAT_RGB888);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOnSurface(SDL_Surface* target) {
    SDL_Renderer* renderer = canDrawOn(target) ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        logLine("render", "cannot draw on a %s surface: %s",
                target ? SDL_GetPixelFormatName(target->format->format) : "missing",
                SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, target, false));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0 || frameWidth > Texture2D::kMaxSide ||
        frameHeight > Texture2D::kMaxSide) {
        logLine("render", "cannot make a %dx%d offscreen frame", frameWidth, frameHeight);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        logLine("render", "cannot make a %dx%d offscreen frame: %s", frameWidth, frameHeight,
                SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, true));
}

SdlRenderer::~SdlRenderer() {
    lastFrame_.clear(); // may free textures, which then drop their copies through us
    for (Texture2D* texture : uploads_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->backendHandle));
        forgetCopy(texture);
    }
    uploads_.clear();
    if (surface_) {
        SDL_DestroyRenderer(renderer_);
        if (ownsSurface_)
            SDL_FreeSurface(surface_);
    }
}

void SdlRenderer::beginFrame(const View& view) {
    Frame frame;
    frame.width = roundPixel(view.getFrameSize().width);
    frame.height = roundPixel(view.getFrameSize().height);
    const Rect viewport = view.getViewportRect();
    const SDL_Rect pixels =
        pixelEdges(viewport.getMinX(), viewport.getMinY(), viewport.getMaxX(), viewport.getMaxY());
    frame.viewportX = pixels.x;
    frame.viewportY = pixels.y;
    frame.viewportW = pixels.w;
    frame.viewportH = pixels.h;
    const Size& design = view.getDesignResolutionSize();
    if (design.width > 0 && design.height > 0) {
        frame.scaleX = (float)frame.viewportW / design.width;
        frame.scaleY = (float)frame.viewportH / design.height;
    }
    frame.designHeight = design.height;
    begin(frame);
}

void SdlRenderer::begin(const Frame& frame) {
    frame_ = frame;
    quads_ = 0;
    lastFrame_.clear();
    SDL_Rect viewport{frame_.viewportX, frame_.viewportY, frame_.viewportW, frame_.viewportH};
    if (surface_) {
        // The surface keeps the last frame: the bars are cleared now, the picture only where
        // no opaque quad paints it over (clearUncovered).
        // Nothing paints outside the viewport: on our own surface, bars once cleared stay so.
        if (!ownsSurface_ || barsFrame_ != frame_)
            clearBars();
        barsFrame_ = frame_;
        SDL_Rect frame{0, 0, surface_->w, surface_->h};
        if (!SDL_IntersectRect(&viewport, &frame, &visible_))
            visible_ = SDL_Rect{0, 0, 0, 0};
        covered_.assign((std::size_t)visible_.h, 0);
        clearPending_ = true;
    } else {
        // A window's back buffer holds nothing worth keeping, and a GPU clears it for free.
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetViewport(renderer_, &viewport);
}

void SdlRenderer::clearBars() {
    const SDL_Rect viewport{frame_.viewportX, frame_.viewportY, frame_.viewportW, frame_.viewportH};
    const int right = viewport.x + viewport.w, bottom = viewport.y + viewport.h;
    const SDL_Rect bars[] = {
        {0, 0, surface_->w, viewport.y},                      // above
        {0, bottom, surface_->w, surface_->h - bottom},       // below
        {0, viewport.y, viewport.x, viewport.h},              // left
        {right, viewport.y, surface_->w - right, viewport.h}, // right
    };
    const Uint32 black = SDL_MapRGBA(surface_->format, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_FillRect(surface_, &bar, black);
}

void SdlRenderer::cover(const SDL_Rect& quad, bool opaque) {
    if (!clearPending_)
        return;
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&quad, &visible_, &drawn))
        return; // paints nothing
    if (opaque && drawn.x == visible_.x && drawn.w == visible_.w) {
        // Every pixel of these rows is overwritten whatever was there.
        std::fill_n(covered_.begin() + (drawn.y - visible_.y), drawn.h, std::uint8_t(1));
        return;
    }
    clearUncovered(); // this quad blends with what is under it: black, as after a clear
}

void SdlRenderer::clearUncovered() {
    if (!clearPending_)
        return;
    clearPending_ = false;
    flushSdl();
    const Uint32 black = SDL_MapRGBA(surface_->format, 0, 0, 0, 255);
    for (int row = 0; row < visible_.h;) {
        if (covered_[(std::size_t)row]) {
            ++row;
            continue;
        }
        int end = row;
        while (end < visible_.h && !covered_[(std::size_t)end])
            ++end;
        SDL_Rect rows{visible_.x, visible_.y + row, visible_.w, end - row};
        SDL_FillRect(surface_, &rows, black);
        row = end;
    }
}

SDL_Texture* SdlRenderer::uploaded(Texture2D* texture) {
    if (texture->backendOwner == this && texture->backendHandle)
        return static_cast<SDL_Texture*>(texture->backendHandle);
    if (texture->backendHandle && texture->backendFree)
        texture->backendFree(texture->backendHandle); // another renderer's copy
    forgetCopy(texture);

    auto* pixels = static_cast<SDL_Surface*>(texture->surface());
    SDL_Texture* copy = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    if (!copy) {
        logOnce("render", texture->getName(), "cannot upload texture '%s': %s",
                texture->getName().c_str(), pixels ? SDL_GetError() : "no pixels");
        return nullptr;
    }
    // A window is rarely at the design size; smooth scaling suits our drawn (not pixel) art,
    // where the GPU does it for free.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED))
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    texture->backendHandle = copy;
    texture->backendOwner = this;
    texture->backendFree = [this, texture](void* handle) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
        uploads_.erase(texture);
        texture->backendHandle = nullptr;
        texture->backendOwner = nullptr;
    };
    uploads_.insert(texture);
    return copy;
}

void SdlRenderer::drawQuad(Texture2D* texture, const Rect& source, const Rect& destination,
                           Color3B tint, std::uint8_t alpha) {
    ++quads_; // counted like the null renderer does, drawn or not
    if (!texture || alpha == 0 || !finite(source) || !finite(destination))
        return;
    if (!surface_)
        lastFrame_.push_back(Quad{texture, source, destination, tint, alpha});

    // Design points (y up) to viewport pixels (y down). A negative size is a mirrored node.
    float x0 = destination.getMinX() * frame_.scaleX;
    float x1 = destination.getMaxX() * frame_.scaleX;
    float y0 = (frame_.designHeight - destination.getMaxY()) * frame_.scaleY;
    float y1 = (frame_.designHeight - destination.getMinY()) * frame_.scaleY;
    int flip = SDL_FLIP_NONE;
    if (x1 < x0) {
        std::swap(x0, x1);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        flip |= SDL_FLIP_VERTICAL;
    }
    const SDL_Rect to = pixelEdges(x0, y0, x1, y1);
    if (to.w <= 0 || to.h <= 0 || to.x >= frame_.viewportW || to.y >= frame_.viewportH ||
        to.x + to.w <= 0 || to.y + to.h <= 0)
        return;
    const SDL_Rect from =
        pixelEdges(source.getMinX(), source.getMinY(), source.getMaxX(), source.getMaxY());
    if (from.w <= 0 || from.h <= 0)
        return;

    if (surface_) {
        const bool direct = canBlendDirect(texture, from);
        // Only our blender's quads are sure to paint their whole rectangle: SDL shrinks one
        // whose source it clips.
        cover({frame_.viewportX + to.x, frame_.viewportY + to.y, to.w, to.h},
              direct && texture->isOpaque() && alpha == 255);
        if (direct && blendDirect(texture, from, to, flip, tint, alpha))
            return;
    }

    SDL_Texture* copy = uploaded(texture);
    if (!copy)
        return;
    // Modulation and blending only where they change the result: the software renderer's
    // plain copy is many times faster than its modulated blend.
    SDL_SetTextureColorMod(copy, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(copy, alpha);
    SDL_SetTextureBlendMode(copy, (texture->isOpaque() && alpha == 255) ? SDL_BLENDMODE_NONE
                                                                        : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, copy, &from, &to);
    else
        SDL_RenderCopyEx(renderer_, copy, &from, &to, 0, nullptr, (SDL_RendererFlip)flip);
    sdlPending_ = true;
}

void SdlRenderer::flushSdl() {
    if (sdlPending_)
        SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

bool SdlRenderer::canBlendDirect(Texture2D* texture, const SDL_Rect& from) const {
    auto* pixels = static_cast<SDL_Surface*>(texture->surface());
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || !canDrawOn(surface_))
        return false;
    // SDL clips such a source for us
    return from.x >= 0 && from.y >= 0 && from.x + from.w <= pixels->w &&
           from.y + from.h <= pixels->h;
}

bool SdlRenderer::blendDirect(Texture2D* texture, const SDL_Rect& from, const SDL_Rect& to,
                              int flip, Color3B tint, std::uint8_t alpha) {
    auto* pixels = static_cast<SDL_Surface*>(texture->surface());
    // The target rectangle in surface pixels, clipped to the viewport and the surface.
    int originX = frame_.viewportX + to.x, originY = frame_.viewportY + to.y;
    int left = std::max({originX, frame_.viewportX, 0});
    int top = std::max({originY, frame_.viewportY, 0});
    int right = std::min({originX + to.w, frame_.viewportX + frame_.viewportW, surface_->w});
    int bottom = std::min({originY + to.h, frame_.viewportY + frame_.viewportH, surface_->h});
    if (right <= left || bottom <= top)
        return true; // nothing visible
    flushSdl();      // earlier SDL draws go first

    blitter_.blit({static_cast<const std::uint32_t*>(pixels->pixels), pixels->pitch / 4,
                   texture->alphaRuns().empty() ? nullptr : &texture->alphaRuns(),
                   texture->isOpaque()},
                  {from.x, from.y, from.w, from.h},
                  {static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4},
                  {originX, originY, to.w, to.h}, {left, top, right - left, bottom - top},
                  flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL, tint, alpha);
    return true;
}

void SdlRenderer::endFrame() {
    lastQuads_ = quads_;
    framed_ = true;
    if (surface_) {
        clearUncovered();
        flushSdl();
    } else
        SDL_RenderPresent(renderer_);
}

bool SdlRenderer::showAgain() {
    // Nothing but this renderer paints our own surface.
    return ownsSurface_ && framed_;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    if (!framed_) {
        logLine("render", "cannot write the screenshot %s: no frame drawn yet",
                echoedPath(path).c_str());
        return false;
    }
    if (surface_)
        return writePng(surface_, path);
    std::unique_ptr<SdlRenderer> replay = createOffscreen(frame_.width, frame_.height);
    if (!replay)
        return false;
    replay->begin(frame_);
    for (const Quad& quad : lastFrame_)
        replay->drawQuad(quad.texture.get(), quad.source, quad.destination, quad.tint, quad.alpha);
    replay->endFrame();
    return replay->saveScreenshot(path);
}

} // namespace eng
