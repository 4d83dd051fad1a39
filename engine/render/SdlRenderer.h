// SdlRenderer: draws the scene through an SDL_Renderer, either a window's or a software one
// that renders into an offscreen surface (headless screenshots).
//
// Promises: design points map to pixels through the View (origin bottom left, letterbox bars
// black); each texture is uploaded once per renderer and its copy freed with the texture or
// with the renderer, whichever goes first; colour and alpha modulation are set only for quads
// that need them. Offscreen, quads are blended by our own code (Blend.h; nearest-pixel
// scaling, QuadBlit.h), which is several times faster than SDL's software blitters and the same on
// every machine; a window's renderer draws through SDL. The software renderer gives the same bytes
// on every run. Offscreen, the surface holds the last frame until the next, so it can be shown
// again (showAgain) for a frame that repeats it. Only hosts and tests include this header: it
// brings in SDL (by its SDL2/ path, so that targets without SDL's include folder, like the tests,
// can use it too).
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/QuadBlit.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace eng {

class SdlRenderer : public Renderer {
public:
    // Draws into `renderer` (not owned, must outlive this object). endFrame presents it.
    explicit SdlRenderer(SDL_Renderer* renderer);
    // A software renderer on a new frameWidth x frameHeight ARGB8888 surface; null (and one
    // stderr line) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> createOffscreen(int frameWidth, int frameHeight);
    // The same on a surface of the caller's (a window's), which must outlive this object and be
    // one that canDrawOn accepts; null (and one stderr line) otherwise.
    static std::unique_ptr<SdlRenderer> createOnSurface(SDL_Surface* target);
    // A 32-bit ARGB or XRGB surface, which the blender draws on directly.
    static bool canDrawOn(const SDL_Surface* surface);
    ~SdlRenderer() override;

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const View& view) override;
    void drawQuad(Texture2D* texture, const Rect& source, const Rect& destination, Color3B tint,
                  std::uint8_t alpha) override;
    void endFrame() override;
    // Offscreen: the surface as it stands after the last frame. Window: the last frame drawn
    // again by a software renderer of the window's size, since a presented back buffer cannot
    // be read back reliably.
    bool saveScreenshot(const std::string& path) override;
    std::size_t lastFrameQuads() const override { return lastQuads_; }
    // Offscreen: true once a frame is drawn, which the surface holds until the next.
    bool showAgain() override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The offscreen surface (null for a window renderer).
    SDL_Surface* surface() const { return surface_; }

private:
    // What beginFrame takes from the View, so that a frame can be replayed without it.
    struct Frame {
        int width = 0, height = 0;
        int viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0; // frame pixels
        float scaleX = 1, scaleY = 1;                                   // pixels per design point
        float designHeight = 0;
        bool operator==(const Frame&) const = default;
    };
    struct Quad {
        RefPtr<Texture2D> texture;
        Rect source, destination;
        Color3B tint;
        std::uint8_t alpha;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool ownsSurface);
    void begin(const Frame& frame);
    SDL_Texture* uploaded(Texture2D* texture);
    // On a surface: black letterbox bars, and the picture cleared lazily. Rows that opaque
    // quads as wide as the picture paint first are never cleared (the background covers
    // every pixel each frame); the rest are cleared before the first other quad is drawn.
    void clearBars();
    void cover(const SDL_Rect& quad, bool opaque);
    void clearUncovered();
    bool canBlendDirect(Texture2D* texture, const SDL_Rect& from) const;
    // Offscreen quads skip SDL and blend straight into the surface (false: leave it to SDL).
    bool blendDirect(Texture2D* texture, const SDL_Rect& from, const SDL_Rect& to, int flip,
                     Color3B tint, std::uint8_t alpha);
    void flushSdl();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_; // with renderer_ (owned), when drawing on a surface
    bool ownsSurface_;     // offscreen: the surface is ours
    Frame frame_;
    std::unordered_set<Texture2D*> uploads_; // textures whose backend copy is ours
    std::vector<Quad> lastFrame_;            // window renderers only: for screenshots
    std::optional<Frame> barsFrame_;         // our surface's letterbox bars are this frame's
    std::size_t quads_ = 0, lastQuads_ = 0;
    bool framed_ = false;               // a frame has been finished
    bool sdlPending_ = false;           // SDL holds queued draws not yet on the surface
    SDL_Rect visible_{};                // the viewport within the surface
    std::vector<std::uint8_t> covered_; // per row of visible_: painted over by an opaque quad
    bool clearPending_ = false;         // rows not covered_ still hold the last frame
    QuadBlitter blitter_;               // blendDirect's pixels
};

} // namespace eng
