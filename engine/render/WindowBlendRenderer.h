// WindowBlendRenderer: the engine's own blender (Blend.h) drawing a window's frames, for
// machines whose GL is a software rasteriser or missing: there it costs a fraction of the CPU
// and memory that SDL's accelerated renderer takes.
//
// Each frame is drawn as a headless frame is (SdlRenderer on a surface, at the window's pixel
// size, so the quads are scaled straight into the letterboxed viewport): right on the
// window's surface when it is 32-bit ARGB or XRGB, as desktops give it, else offscreen and then
// converted onto it. The frame follows the window's size; screenshots are that frame. Works
// wherever SDL gives a window surface (desktop X11 and Wayland, and a browser canvas).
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
    bool saveScreenshot(const std::string& path) override;
    std::size_t lastFrameQuads() const override;

private:
    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> frame_; // null until the first frame, or when SDL fails
    SDL_Surface* target_ = nullptr;      // the window surface frame_ draws on; null: offscreen
    std::pair<int, int> targetSize_;
    bool drawing_ = false;
};

} // namespace eng
