// WindowBlendRenderer: the engine's own blender (Blend.h) drawing a window's frames, for
// machines whose GL is a software rasteriser or missing: there it costs a fraction of the CPU
// and memory that SDL's accelerated renderer takes.
//
// Each frame is drawn as a headless frame is (SdlRenderer on a surface, at the window's pixel
// size, so the quads are scaled straight into the letterboxed viewport): right on the
// window's surface when it is 32-bit ARGB or XRGB, as desktops give it, else offscreen and then
// converted onto it. The frame follows the window's size; screenshots are that frame. Works
// wherever SDL gives a window surface (desktop X11 and Wayland, and a browser canvas).
//
// A frame that repeats the last one is only shown again (showAgain): the surface holds it until
// the window gets a new size. The letterbox bars go to the display server once (and again when
// it has lost them, or they move): after that only the picture is presented.
#pragma once

#include "engine/render/SdlRenderer.h"

#include <memory>
#include <utility>

namespace eng {

class WindowBlendRenderer : public Renderer {
public:
    // `window` is not owned and must outlive this object; it must have no SDL_Renderer.
    explicit WindowBlendRenderer(SDL_Window* window);
    ~WindowBlendRenderer() override;

    WindowBlendRenderer(const WindowBlendRenderer&) = delete;
    WindowBlendRenderer& operator=(const WindowBlendRenderer&) = delete;

    void beginFrame(const View& view) override;
    void drawQuad(Texture2D* texture, const Rect& source, const Rect& destination, Color3B tint,
                  std::uint8_t alpha) override;
    // Shows the frame in the window.
    void endFrame() override;
    bool showAgain() override;
    bool saveScreenshot(const std::string& path) override;
    std::size_t lastFrameQuads() const override;

private:
    // Hears of the window's new sizes and of what it showed being lost (an SDL event watch).
    static int SDLCALL watch(void* self, SDL_Event* event);
    // Puts the frame on the window's surface and presents it; false (said once) on failure.
    bool show();
    // Presents the window's surface: the picture alone, or all of it when the bars are not on
    // screen yet. SDL's result.
    int present();

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> frame_; // null until the first frame, or when SDL fails
    SDL_Surface* target_ = nullptr;      // the window surface frame_ draws on; null: offscreen
    std::pair<int, int> targetSize_;
    bool drawing_ = false;
    Rect picture_;           // the last frame's viewport, in the surface's pixels
    bool holdsLast_ = false; // the surface still holds the last frame shown
    bool presentAll_ = true; // the next present shows the bars too
};

} // namespace eng
