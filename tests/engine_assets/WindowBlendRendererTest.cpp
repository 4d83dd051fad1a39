// The window's blender, as the game has it (behind the wrapper that only shows a repeated frame
// again): each frame in the window must still be, byte for byte, that frame drawn afresh.
#include "AssetFolder.h"

#include "engine/View.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/ChangedFramesRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WindowBlendRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Color3B;
using eng::Rect;
using eng::RefPtr;
using eng::Size;
using eng::Texture2D;
using eng::View;

RefPtr<Texture2D> texture(std::uint32_t argb) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, argb);
    return Texture2D::createWithSurface(surface, "test");
}

struct Quad {
    Texture2D* texture;
    Rect destination;
    Color3B tint = Color3B::white();
    std::uint8_t alpha = 255;
};

struct Frame {
    const char* what;
    std::vector<Quad> quads;
    float designWidth = 64; // wider than the window's 64: letterboxed
};

// The window's RGB against the same frame drawn on a fresh offscreen surface; empty if equal.
std::string differences(SDL_Window* window, const Frame& frame, const View& view) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    auto fresh = eng::SdlRenderer::createOffscreen(shown->w, shown->h);
    fresh->beginFrame(view);
    for (const Quad& q : frame.quads)
        fresh->drawQuad(q.texture, Rect(0, 0, 4, 4), q.destination, q.tint, q.alpha);
    fresh->endFrame();
    for (int y = 0; y < shown->h; ++y)
        for (int x = 0; x < shown->w; ++x)
            if (tamtest::rgbAt(shown, x, y) != tamtest::rgbAt(fresh->surface(), x, y))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

class WindowBlendRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 64, 64, 0);
        ASSERT_TRUE(window) << SDL_GetError();
        renderer = std::make_unique<eng::ChangedFramesRenderer>(
            std::make_unique<eng::WindowBlendRenderer>(window));
    }
    void TearDown() override {
        renderer.reset();
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        eng::AutoreleasePool::current().drain();
    }
    RefPtr<View> show(const Frame& frame) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        RefPtr<View> view = View::createWithFrameSize("test", Size(float(w), float(h)));
        view->setDesignResolutionSize(frame.designWidth, 64, eng::ResolutionPolicy::ShowAll);
        renderer->beginFrame(*view);
        for (const Quad& q : frame.quads)
            renderer->drawQuad(q.texture, Rect(0, 0, 4, 4), q.destination, q.tint, q.alpha);
        renderer->endFrame();
        return view;
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(WindowBlendRendererTest, EveryFrameShownIsTheFrameDrawnAfresh) {
    auto red = texture(0xffff0000u);
    auto glass = texture(0x800000ffu); // half-transparent blue
    const Quad ground{red, Rect(0, 0, 64, 64)};
    const Quad pane{glass, Rect(8, 8, 16, 16)};
    // In order, each after the one before: a repeat is shown as it stands, anything else that
    // changed must be blended again.
    const Frame frames[] = {
        {"first", {ground, pane}},
        {"the same again", {ground, pane}},
        {"moved by a pixel", {ground, {glass, Rect(9, 8, 16, 16)}}},
        {"back", {ground, pane}},
        {"fainter", {ground, {glass, pane.destination, Color3B::white(), 128}}},
        {"tinted", {ground, {glass, pane.destination, Color3B{0, 255, 0}}}},
        {"another order", {pane, ground}},
        {"one quad fewer", {ground}},
        {"the same quads letterboxed", {ground}, 96},
        {"nothing", {}},
        {"nothing again", {}},
    };
    for (const Frame& frame : frames) {
        RefPtr<View> view = show(frame);
        EXPECT_EQ(differences(window, frame, *view), "") << frame.what;
    }
}

TEST_F(WindowBlendRendererTest, ANewPictureInTheSamePlaceIsDrawn) {
    // The first picture is let go, and a new one of the same size may come at its address.
    RefPtr<Texture2D> picture = texture(0xffff0000u);
    show({"red", {{picture, Rect(0, 0, 64, 64)}}});
    picture = nullptr;
    eng::AutoreleasePool::current().drain(); // nothing else holds it now
    picture = texture(0xff00ff00u);
    const Frame green{"green", {{picture, Rect(0, 0, 64, 64)}}};
    RefPtr<View> view = show(green);
    EXPECT_EQ(differences(window, green, *view), "");
    EXPECT_EQ(tamtest::rgbAt(SDL_GetWindowSurface(window), 32, 32), 0x00ff00u);
}

TEST_F(WindowBlendRendererTest, AResizedWindowGetsTheFrameAgain) {
    auto red = texture(0xffff0000u);
    const Frame frame{"red", {{red, Rect(0, 0, 32, 32)}}};
    show(frame);
    SDL_SetWindowSize(window, 96, 80);
    RefPtr<View> view = show(frame);
    ASSERT_EQ(SDL_GetWindowSurface(window)->w, 96);
    EXPECT_EQ(differences(window, frame, *view), "") << "larger";
    // Back to the first size between two frames: a new surface, for a frame like the last
    // one drawn at that size.
    SDL_SetWindowSize(window, 64, 48);
    SDL_GetWindowSurface(window);
    SDL_SetWindowSize(window, 96, 80);
    view = show(frame);
    EXPECT_EQ(differences(window, frame, *view), "") << "the same size, a new surface";
}

} // namespace
