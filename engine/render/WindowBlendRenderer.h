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
// A frame's quads are kept until its end: when they are the last frame's, in the same
// viewport on the same surface, the picture there is already that frame and is only shown
// again (a paused game, a still menu), not blended anew. The last frame's textures are held,
// so that a new texture cannot come at a freed one's address and pass for it. The letterbox
// bars go to the display server once (and again when it has lost them, or they move): after
// that only the picture is presented.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/SdlRenderer.h"

#include <memory>
#include <utility>
#include <vector>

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
    struct Quad {
        RefPtr<Texture2D> texture;
        Rect source, destination;
        Color3B tint;
        std::uint8_t alpha;
        bool operator==(const Quad& other) const {
            return texture.get() == other.texture.get() && source == other.source &&
                   destination == other.destination && tint == other.tint && alpha == other.alpha;
        }
    };
    // What the blender takes from the View.
    struct Framing {
        Size frame, design;
        Rect viewport;
        bool operator==(const Framing&) const = default;
    };
    // Makes frame_ fit the window's surface; a new one has drawn nothing yet.
    void fitFrame();
    // Hears of the window's new sizes and of what it showed being lost (an SDL event watch).
    static int SDLCALL watch(void* self, SDL_Event* event);
    // Shows the window's surface: the picture alone, or all of it when the bars are not on
    // screen yet. SDL's result.
    int present();

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> frame_; // null until the first frame, or when SDL fails
    SDL_Surface* target_ = nullptr;      // the window surface frame_ draws on; null: offscreen
    std::pair<int, int> targetSize_;
    bool drawing_ = false;
    const View* view_ = nullptr; // the frame's, between beginFrame and endFrame
    Framing framing_;
    std::vector<Quad> quads_; // the frame being given
    std::vector<Quad> shown_; // the last frame blended into frame_
    Framing shownFraming_;
    bool shownValid_ = false; // frame_ holds the picture of shown_ in shownFraming_
    bool presentAll_ = true;  // the next present shows the bars too
};

} // namespace eng
