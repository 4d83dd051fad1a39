/*
 * Draws small scenes through SdlRenderer and compares the pixels with expected ones. A test makes
 * textures with texture(), describes frame and design size with view(), and calls drawQuad between
 * beginFrame and endFrame before it reads the surface. Expected pixels are worked out by hand,
 * drawn by a second renderer given the same quads, or computed with eng::blendPixel. Design points
 * count up from the bottom left while surface rows count down from the top, so a quad at y 0 lands
 * in the last rows. StandInWindow covers drawing through an SDL_Renderer, and the fixture drains
 * the autorelease pool after each test.
 */
#include "AssetFolder.h"

#include "engine/View.h"
#include "engine/assets/TextureCache.h"
#include "engine/render/Blend.h"
#include "engine/render/ChangedFramesRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace {

using eng::Color3B;
using eng::Rect;
using eng::SdlRenderer;
using eng::Size;
using eng::Texture2D;
using eng::View;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The neutral tint: with it and alpha 255 an opaque texture's colours reach the surface unchanged,
// so tests that aren't about tinting can compare with the texture's own colour.
constexpr Color3B kWhite = Color3B::white();

// SDL_FillRect stores argb as it stands, without blending, so 0x800000ff leaves alpha 0x80 in the
// pixels. The surface is handed over to the texture and must not be freed by the caller.
eng::RefPtr<Texture2D> texture(int w, int h, std::uint32_t argb) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, argb);
    return Texture2D::createWithSurface(surface, "test");
}

// ShowAll scales both axes by the smaller of the two frame-to-design ratios and leaves the rest as
// bars. The default 540x960 design in a 270x600 frame gives min(0.5, 0.625) = 0.5, so a 270x480
// picture with 60 pixels of bar above and below.
eng::RefPtr<View> view(Size frame, float designW = 540, float designH = 960,
                       eng::ResolutionPolicy policy = eng::ResolutionPolicy::ShowAll) {
    eng::RefPtr<View> v = View::createWithFrameSize("test", frame);
    v->setDesignResolutionSize(designW, designH, policy);
    return v;
}

// A file that can't be opened comes back as an empty string, not as an error, so two missing files
// would compare equal. Callers have to rule that out with a size check or by asserting that the
// save succeeded.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A software renderer on our own surface stands in for a window's renderer: everything it
// draws goes through SDL and the texture copies.
struct StandInWindow {
    // Members are initialised in the order they are declared, not the order written here: target,
    // then sdl from target, then renderer from sdl. Reordering the fields would hand an
    // uninitialised pointer to the next step.
    StandInWindow(int w, int h)
        : target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(target)), renderer(std::make_unique<SdlRenderer>(sdl)) {}
    ~StandInWindow() {
        renderer.reset(); // frees its texture copies before the SDL renderer goes
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
    SDL_Surface* target;
    SDL_Renderer* sdl;
    std::unique_ptr<SdlRenderer> renderer;
};

class SdlRendererTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, so its local renderers and RefPtrs are already gone,
    // and the references still waiting in the pool are released here instead of reaching into the
    // next test.
    void TearDown() override { eng::AutoreleasePool::current().drain(); }
    // Only builds a path under the folder's root; the file appears when a test saves to it.
    std::string tempPng(const std::string& name) const { return (folder.root() / name).string(); }
    tamtest::AssetFolder folder;
};

// On a 960-pixel-high frame a quad at y 0 with height 10 covers rows 950 to 959, and one at y 900
// with height 60 covers rows 0 to 59. The cases take pixels at the quads' edges and just outside
// them, so an error of one pixel or a flipped axis shows.
TEST_F(SdlRendererTest, DesignOriginIsTheBottomLeftPixel) {
    auto renderer = SdlRenderer::createOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    auto red = texture(20, 10, 0xffff0000u);
    renderer->beginFrame(*view(Size(540, 960)));
    renderer->drawQuad(red, Rect(0, 0, 20, 10), Rect(0, 0, 20, 10), kWhite, 255);
    renderer->drawQuad(red, Rect(0, 0, 20, 10), Rect(500, 900, 40, 60), kWhite, 255); // scaled
    renderer->endFrame();
    SDL_Surface* s = renderer->surface();

    struct Case {
        int x, y;
        std::uint32_t rgb;
    };
    const Case cases[] = {
        {0, 959, 0xff0000}, {19, 950, 0xff0000}, {20, 959, 0x000000}, {0, 949, 0x000000},
        {500, 0, 0xff0000}, {539, 59, 0xff0000}, {499, 0, 0x000000},  {500, 60, 0x000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tamtest::rgbAt(s, c.x, c.y), c.rgb) << "pixel " << c.x << "," << c.y;
    // Both quads count, the unscaled one and the stretched one.
    EXPECT_EQ(renderer->lastFrameQuads(), 2u);
}

TEST_F(SdlRendererTest, LetterboxBarsForAnotherAspect) {
    struct Case {
        Size frame;
        int inX, inY;   // first pixel inside the picture
        int barX, barY; // a pixel of the bar just before it
        int farX, farY; // a pixel of the bar at the other side
    };
    // The picture's edges follow from the scale. 600x960 keeps scale 1 and leaves (600 - 540) / 2
    // = 30 columns each side, so the picture spans columns 30 to 569. 540x1080 leaves 60 rows at
    // each end and the picture spans rows 60 to 1019. 270x600 spans rows 60 to 539.
    const Case cases[] = {
        {Size(600, 960), 30, 480, 29, 480, 570, 480},   // wider: bars left and right
        {Size(540, 1080), 270, 60, 270, 59, 270, 1020}, // taller: bars top and bottom
        {Size(270, 600), 0, 60, 0, 59, 0, 540},         // smaller and taller: scaled by 0.5
    };
    auto white = texture(4, 4, 0xffffffffu);
    for (const Case& c : cases) {
        auto renderer = SdlRenderer::createOffscreen((int)c.frame.width, (int)c.frame.height);
        renderer->beginFrame(*view(c.frame));
        // Larger than the design area: anything outside it must be clipped, not painted on
        // the bars.
        renderer->drawQuad(white, Rect(0, 0, 4, 4), Rect(-100, -100, 740, 1160), kWhite, 255);
        renderer->endFrame();
        SDL_Surface* s = renderer->surface();
        EXPECT_EQ(tamtest::rgbAt(s, c.inX, c.inY), 0xffffffu) << c.frame.width;
        EXPECT_EQ(tamtest::rgbAt(s, c.barX, c.barY), 0u) << c.frame.width;
        EXPECT_EQ(tamtest::rgbAt(s, c.farX, c.farY), 0u) << c.frame.width;
    }
}

// The surface keeps the last frame and only what no opaque quad paints over is cleared: a
// frame drawn over a used surface must come out as it does on a fresh one.
TEST_F(SdlRendererTest, AFrameOnAUsedSurfaceIsTheFrameOnAFreshOne) {
    auto white = texture(4, 4, 0xffffffffu);
    auto red = texture(4, 4, 0xffff0000u);
    auto glass = texture(4, 4, 0x800000ffu); // half-transparent blue
    struct Quad {
        Texture2D* texture;
        Rect destination;
        std::uint8_t alpha = 255;
    };
    // Each case puts a different demand on deciding what to clear: no cover at all, cover of one
    // part, two covers that meet at row 480, a cover too narrow for the glass above it, an opaque
    // texture made translucent by its alpha, and a cover that arrives only after a translucent
    // quad.
    struct Case {
        const char* what;
        // A width of 720 gives scale 540 / 720 = 0.75, so the picture is 720 rows high with 120
        // rows of bar above and below it.
        float designW; // 540 fills the frame; wider leaves bars above and below
        std::vector<Quad> quads;
    };
    const Case cases[] = {
        {"nothing drawn", 540, {}},
        {"opaque top half, then glass",
         540,
         {{red, Rect(0, 480, 540, 480)}, {glass, Rect(0, 0, 540, 960)}}},
        {"opaque halves edge to edge",
         540,
         {{red, Rect(0, 0, 540, 480)}, {red, Rect(0, 480, 540, 480)}}},
        {"opaque but narrower first",
         540,
         {{red, Rect(0, 0, 270, 960)}, {glass, Rect(0, 0, 540, 960)}}},
        {"faded opaque picture", 540, {{red, Rect(0, 0, 540, 960), 128}}},
        {"glass first, opaque after",
         540,
         {{glass, Rect(0, 0, 540, 960)}, {red, Rect(0, 0, 540, 960)}}},
        {"letterboxed", 720, {{red, Rect(-100, -100, 940, 1160)}}},
    };
    for (const Case& c : cases) {
        // The used surface starts out white all over. Any pixel that is neither cleared nor
        // painted over stays white, and glass blended on it comes out lighter than on the fresh
        // surface.
        auto used = SdlRenderer::createOffscreen(540, 960);
        used->beginFrame(*view(Size(540, 960)));
        used->drawQuad(white, Rect(0, 0, 4, 4), Rect(0, 0, 540, 960), kWhite, 255);
        used->endFrame();
        auto fresh = SdlRenderer::createOffscreen(540, 960);
        for (SdlRenderer* renderer : {used.get(), fresh.get()}) {
            renderer->beginFrame(*view(Size(540, 960), c.designW, 960));
            for (const Quad& q : c.quads)
                renderer->drawQuad(q.texture, Rect(0, 0, 4, 4), q.destination, kWhite, q.alpha);
            renderer->endFrame();
        }
        const SDL_Surface* a = used->surface();
        const SDL_Surface* b = fresh->surface();
        // Whole rows are compared, pitch times height, so one differing byte anywhere fails the
        // case, in the bars as well as in the picture.
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, std::size_t(a->pitch) * a->h), 0) << c.what;
    }
}

TEST_F(SdlRendererTest, TintAlphaAndTranslucentPixels) {
    auto renderer = SdlRenderer::createOffscreen(64, 64);
    auto white = texture(8, 8, 0xffffffffu);
    auto halfRed = texture(8, 8, 0x80ff0000u);
    auto blue = texture(8, 8, 0xff0000ffu);
    // Frame and design are both 64x64, so one point is one pixel. The quads at y 56 fill rows 0 to
    // 7, side by side in steps of 8 columns, and each is sampled near its middle at x 4, 12, 20
    // and 28.
    renderer->beginFrame(*view(Size(64, 64), 64, 64));
    renderer->drawQuad(white, Rect(0, 0, 8, 8), Rect(0, 56, 8, 8), Color3B{0, 255, 0}, 255);
    renderer->drawQuad(white, Rect(0, 0, 8, 8), Rect(8, 56, 8, 8), kWhite, 128);
    renderer->drawQuad(blue, Rect(0, 0, 8, 8), Rect(16, 56, 8, 8), kWhite, 255);
    // Drawn over the blue quad in the same place. With alpha 0x80 = 128 the red becomes about 128
    // and the blue keeps 255 * (255 - 128) / 255 = 127, which is what the mixed pixel is checked
    // against.
    renderer->drawQuad(halfRed, Rect(0, 0, 8, 8), Rect(16, 56, 8, 8), kWhite, 255);
    renderer->drawQuad(white, Rect(0, 0, 8, 8), Rect(24, 56, 8, 8), kWhite, 255); // mods reset
    renderer->endFrame();
    SDL_Surface* s = renderer->surface();
    EXPECT_EQ(tamtest::rgbAt(s, 4, 4), 0x00ff00u);
    std::uint32_t faded = tamtest::rgbAt(s, 12, 4);
    // A tolerance of 2 leaves room for rounding in the blend; the untinted and fully tinted opaque
    // pixels are compared exactly.
    EXPECT_NEAR((int)(faded >> 16), 128, 2) << std::hex << faded;
    std::uint32_t mixed = tamtest::rgbAt(s, 20, 4);
    EXPECT_NEAR((int)(mixed >> 16), 128, 2) << std::hex << mixed;
    EXPECT_NEAR((int)(mixed & 0xff), 127, 2) << std::hex << mixed;
    EXPECT_EQ(tamtest::rgbAt(s, 28, 4), 0xffffffu);
}

TEST_F(SdlRendererTest, QuadsKeepTheirOrderAndClip) {
    auto renderer = SdlRenderer::createOffscreen(32, 32);
    auto red = texture(2, 2, 0xffff0000u);
    auto green = texture(8, 8, 0xff00ff00u);
    auto blue = texture(2, 2, 0xff0000ffu);
    // Scaled and unscaled quads alternate on purpose of the order check: if one kind were held
    // back and drawn later than the other, the overlaps below would show the wrong colour on top.
    renderer->beginFrame(*view(Size(32, 32), 32, 32));
    renderer->drawQuad(red, Rect(0, 0, 2, 2), Rect(0, 0, 32, 32), kWhite, 255);   // scaled: SDL
    renderer->drawQuad(green, Rect(0, 0, 8, 8), Rect(0, 0, 8, 8), kWhite, 255);   // direct
    renderer->drawQuad(blue, Rect(0, 0, 2, 2), Rect(4, 0, 16, 4), kWhite, 255);   // scaled: SDL
    renderer->drawQuad(green, Rect(0, 0, 8, 8), Rect(-4, 28, 8, 8), kWhite, 255); // clipped
    // Nonsense from a runaway node is dropped or clipped, never a crash.
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, and -inf + inf is NaN too, so a plain range check
    // doesn't catch these quads. The second one lies at height 0 to 4, where pixel (1,30) would
    // turn blue if it were painted.
    renderer->drawQuad(blue, Rect(0, 0, 2, 2), Rect(NAN, 0, 4, 4), kWhite, 255);
    renderer->drawQuad(blue, Rect(0, 0, 2, 2), Rect(-inf, 0, inf, 4), kWhite, 255);
    renderer->drawQuad(blue, Rect(0, 0, 2, 2), Rect(1e30f, -1e30f, 1e30f, 1e30f), kWhite, 255);
    renderer->endFrame();
    SDL_Surface* s = renderer->surface();
    // Green at the origin covers columns 0 to 7 of rows 24 to 31, and blue covers columns 4 to 19
    // of rows 28 to 31. So (5,30) is blue over green, (1,26) is green above the blue, and (8,26)
    // is the red behind both. The quad at x -4, y 28 keeps only its columns 0 to 3 and rows 0 to
    // 3, which makes (3,0) green and (4,0) red.
    EXPECT_EQ(tamtest::rgbAt(s, 20, 10), 0xff0000u);
    EXPECT_EQ(tamtest::rgbAt(s, 1, 30), 0x00ff00u);
    EXPECT_EQ(tamtest::rgbAt(s, 5, 30), 0x0000ffu);
    EXPECT_EQ(tamtest::rgbAt(s, 1, 26), 0x00ff00u);
    EXPECT_EQ(tamtest::rgbAt(s, 8, 26), 0xff0000u);
    EXPECT_EQ(tamtest::rgbAt(s, 3, 0), 0x00ff00u);
    EXPECT_EQ(tamtest::rgbAt(s, 4, 0), 0xff0000u);
}

TEST_F(SdlRendererTest, ScaledAndMirroredQuads) {
    // Red, green / blue, white: which corner lands where shows scale and mirroring.
    SDL_Surface* corners = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<std::uint32_t*>(corners->pixels);
    // SDL gives the pitch in bytes; divided by 4 it is the step from one row of 32-bit pixels to
    // the next, so p[pitch] is the first pixel of the second row.
    const int pitch = corners->pitch / 4;
    p[0] = 0xffff0000u, p[1] = 0xff00ff00u, p[pitch] = 0xff0000ffu, p[pitch + 1] = 0xffffffffu;
    eng::RefPtr<Texture2D> picture = Texture2D::createWithSurface(corners, "corners");

    struct Case {
        const char* label;
        Rect destination;
        std::uint32_t topLeft, topRight, bottomLeft; // at pixels (1,25), (6,25), (1,30)
    };
    // A negative size goes with an origin at the opposite edge, so all four rectangles cover the
    // same columns 0 to 7 and rows 24 to 31 and only the orientation differs. In "mirrored
    // across", x runs from 8 down to 0, so the left half shows the picture's right column: green
    // above white.
    const Case cases[] = {
        {"scaled", Rect(0, 0, 8, 8), 0xff0000, 0x00ff00, 0x0000ff},
        {"mirrored across", Rect(8, 0, -8, 8), 0x00ff00, 0xff0000, 0xffffff},
        {"upside down", Rect(0, 8, 8, -8), 0x0000ff, 0xffffff, 0xff0000},
        {"both", Rect(8, 8, -8, -8), 0xffffff, 0x0000ff, 0x00ff00},
    };
    for (const Case& c : cases) {
        auto offscreen = SdlRenderer::createOffscreen(32, 32);
        StandInWindow window(32, 32);
        for (SdlRenderer* renderer : {offscreen.get(), window.renderer.get()}) {
            renderer->beginFrame(*view(Size(32, 32), 32, 32));
            renderer->drawQuad(picture, Rect(0, 0, 2, 2), c.destination, kWhite, 255);
            renderer->endFrame();
        }
        SDL_Surface* s = offscreen->surface();
        EXPECT_EQ(tamtest::rgbAt(s, 1, 25), c.topLeft) << c.label;
        EXPECT_EQ(tamtest::rgbAt(s, 6, 25), c.topRight) << c.label;
        EXPECT_EQ(tamtest::rgbAt(s, 1, 30), c.bottomLeft) << c.label;
        // Column 8 is the first one right of the quad, so it must stay black whichever way the
        // quad is mirrored.
        EXPECT_EQ(tamtest::rgbAt(s, 8, 25), 0u) << c.label;
        // Exact equality is fair here because the picture is opaque and the tint and alpha are
        // neutral, so no blend rounding comes in. What can differ is which source pixel each path
        // picks.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(tamtest::rgbAt(s, x, y), tamtest::rgbAt(window.target, x, y))
                    << c.label << ": our blend and SDL's differ at " << x << "," << y;
    }
}

// Through ChangedFramesRenderer, frames that repeat the last one are only shown again, from the
// surface as it stands; every other change is painted. After each frame of a sequence the
// surface is what a fresh renderer draws for that frame alone.
TEST_F(SdlRendererTest, AFrameLikeTheLastIsKeptAndAnyChangeRepaints) {
    auto red = texture(4, 4, 0xffff0000u);
    auto glass = texture(4, 4, 0x800000ffu);
    struct Frame {
        const char* what;
        std::function<void(eng::Renderer&)> draw;
        float designW = 64;                // 64 fills the frame; wider leaves bars
        std::function<void()> before = {}; // once, before both renderers draw
        // Expected result, not an instruction: the test compares it with how far framesRepeated()
        // rises during this frame.
        bool repeat = false;               // only shown again
    };
    eng::RefPtr<Texture2D> picture; // replaced by the last frames, maybe at the same address
    // The returned closure copies top, at, alpha and tint but refers to the local red, so it may
    // only run while this test's textures are alive. It paints the whole frame red first and puts
    // the chosen quad on top.
    auto scene = [&](Texture2D* top, Rect at, std::uint8_t alpha, Color3B tint) {
        return [=, &red](eng::Renderer& r) {
            r.drawQuad(red, Rect(0, 0, 4, 4), Rect(0, 0, 64, 64), kWhite, 255);
            r.drawQuad(top, Rect(0, 0, 4, 4), at, tint, alpha);
        };
    };
    auto whole = [&](eng::Renderer& r) {
        r.drawQuad(picture, Rect(0, 0, 4, 4), Rect(0, 0, 64, 64), kWhite, 255);
    };
    // The old picture is let go and the pool drained before the new one is made, so the allocator
    // is free to hand out the same address again. A check for changes that compared only texture
    // pointers would then take the new picture for the old one and show stale pixels.
    auto replace = [&](std::uint32_t argb) {
        return [&, argb] {
            picture.reset();
            eng::AutoreleasePool::current().drain();
            picture = texture(4, 4, argb);
        };
    };
    const Rect at(8, 8, 16, 16), moved(9, 8, 16, 16);
    const Color3B green{0, 255, 0};
    // The order matters, as each entry is judged against the one before it. After the repeat, the
    // next entries change the position, the alpha and the tint in turn, and "letterboxed" changes
    // nothing but the design width.
    const std::vector<Frame> frames = {
        {"first", scene(glass, at, 255, kWhite)},
        {"the same again", scene(glass, at, 255, kWhite), 64, {}, true},
        {"moved", scene(glass, moved, 255, kWhite)},
        {"faded", scene(glass, moved, 200, kWhite)},
        {"tinted", scene(glass, moved, 200, green)},
        {"letterboxed", scene(glass, moved, 200, green), 96},
        {"letterboxed, a quad moved", scene(glass, at, 200, green), 96},
        {"one quad fewer", scene(red, Rect(0, 0, 64, 64), 255, kWhite)},
        {"another picture", whole, 64, replace(0xff00ff00u)},
        {"the same quad of a new picture", whole, 64, replace(0xffffff00u)},
    };
    auto surface = SdlRenderer::createOffscreen(64, 64);
    // The raw pointer is taken before the move because kept owns the renderer from then on. It
    // stays valid as long as kept does, and it is the way to the pixels behind the wrapper.
    SdlRenderer* painted = surface.get();
    eng::ChangedFramesRenderer kept(std::move(surface));
    for (const Frame& f : frames) {
        if (f.before)
            f.before();
        auto fresh = SdlRenderer::createOffscreen(64, 64);
        // The counter runs on over the whole sequence, so only its rise during this frame is
        // compared.
        const std::uint64_t repeats = kept.framesRepeated();
        for (eng::Renderer* r :
             {static_cast<eng::Renderer*>(&kept), static_cast<eng::Renderer*>(fresh.get())}) {
            r->beginFrame(*view(Size(64, 64), f.designW, 64));
            f.draw(*r);
            r->endFrame();
        }
        EXPECT_EQ(kept.framesRepeated() - repeats, f.repeat ? 1u : 0u) << f.what;
        const SDL_Surface* a = painted->surface();
        const SDL_Surface* b = fresh->surface();
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, std::size_t(a->pitch) * a->h), 0) << f.what;
    }
}

// A picture of clear, solid and translucent stretches long enough to be runs of their own,
// each row's shifted, for quads cut from inside it.
eng::RefPtr<Texture2D> stretchyPicture(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<std::uint32_t*>(surface->pixels);
    std::uint32_t seed = 5;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Row 0 is clear in columns 0 to 19, solid in 20 to 39, translucent in 40 to 59 and
            // clear again from 60. Row 1 starts 7 further on, so its first solid pixel is at
            // column 13. Clear pixels keep a random colour, which shows if their alpha is ignored.
            const int stretch = (x + 7 * y) / 20 % 3; // clear, solid, translucent
            const std::uint32_t alpha = stretch == 0 ? 0 : stretch == 1 ? 255 : seed >> 24;
            p[y * surface->pitch / 4 + x] = alpha << 24 | (seed >> 4 & 0xffffff);
        }
    return Texture2D::createWithSurface(surface, "stretchy");
}

// Quads cut from inside a picture, unscaled, upside down, stretched tall, clipped and faded:
// the pixels they leave are the formula's, so the runs are read from the right place.
TEST_F(SdlRendererTest, QuadsFromInsideAPictureBlendByTheFormula) {
    constexpr int kW = 64, kH = 32; // the frame
    SDL_Surface* under = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* u = static_cast<std::uint32_t*>(under->pixels);
    // The index wraps as unsigned arithmetic and the shift leaves 24 bits of colour, so neighbours
    // differ and a background pixel taken from the wrong place is noticed. The array is read again
    // below after the texture has taken the surface, with rows packed at kW pixels.
    for (int i = 0; i < kW * kH; ++i)
        u[i] = 0xff000000u | (std::uint32_t)(i * 2654435761u >> 8);
    eng::RefPtr<Texture2D> background = Texture2D::createWithSurface(under, "under");
    auto picture = stretchyPicture(80, 12);
    // Starts and ends in the middle of stretches. In source row 2 the solid stretch covers columns
    // 6 to 25, so a quad starting at column 9 enters it 3 pixels in and must not begin counting
    // from the stretch's start.
    const Rect from(9, 2, 60, 5);
    struct Case {
        const char* label;
        Rect destination; // design points, one to a pixel
        Color3B tint;
        std::uint8_t alpha;
    };
    const Case cases[] = {
        {"as it is", Rect(1, 20, 60, 5), kWhite, 255},
        {"upside down", Rect(1, 25, 60, -5), kWhite, 255},
        {"stretched tall", Rect(1, 10, 60, 10), kWhite, 255},
        {"off the left edge", Rect(-13, 20, 60, 5), kWhite, 255},
        {"tinted and faded", Rect(1, 20, 60, 5), Color3B{250, 128, 3}, 200},
        {"stretched both ways", Rect(-20, 3, 120, 15), kWhite, 255},
        {"mirrored across", Rect(61, 20, -60, 5), kWhite, 255},
    };
    for (const Case& c : cases) {
        auto renderer = SdlRenderer::createOffscreen(kW, kH);
        renderer->beginFrame(*view(Size(kW, kH), kW, kH));
        renderer->drawQuad(background, Rect(0, 0, kW, kH), Rect(0, 0, kW, kH), kWhite, 255);
        renderer->drawQuad(picture, from, c.destination, c.tint, c.alpha);
        renderer->endFrame();
        // Nearest pixel at each target pixel's centre; a negative size mirrors.
        auto sample = [](int at, float origin, float size, int fromStart, int fromCount) {
            const int low = (int)std::min(origin, origin + size), count = (int)std::abs(size);
            int i = at - low;
            if (i < 0 || i >= count)
                return -1;
            if (size < 0)
                i = count - 1 - i;
            return fromStart + (2 * i + 1) * fromCount / (2 * count);
        };
        const auto* source = static_cast<const std::uint32_t*>(
            static_cast<SDL_Surface*>(picture->surface())->pixels);
        const auto* drawn = static_cast<const std::uint32_t*>(renderer->surface()->pixels);
        const Rect& d = c.destination;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint32_t expected = u[y * kW + x];
                // Rows count down from the top, design points up from the bottom.
                const int row = sample(kH - 1 - y, d.origin.y, d.size.height, 0, 5);
                const int column = sample(x, d.origin.x, d.size.width, 9, 60);
                // Outside the quad on either axis the background must come through untouched, so
                // expected keeps its value from u.
                if (row >= 0 && column >= 0)
                    expected = eng::blendPixel(source[(2 + 4 - row) * 80 + column], expected,
                                               c.tint, c.alpha);
                ASSERT_EQ(drawn[y * renderer->surface()->pitch / 4 + x], expected)
                    << c.label << " at " << x << "," << y;
            }
    }
}

TEST_F(SdlRendererTest, ScreenshotsRepeatByteForByte) {
    folder.writePng("picture.png", 40, 40, [](int x, int y) {
        return (std::uint32_t)((x * 6) << 24 | (y * 6) << 16 | 0x4080);
    });
    auto draw = [&](const std::string& path) {
        // Each call builds its own renderer, so the second file can't depend on pixels left over
        // from the first.
        auto renderer = SdlRenderer::createOffscreen(270, 480);
        Texture2D* picture = eng::TextureCache::getInstance().addImage("picture.png");
        renderer->beginFrame(*view(Size(270, 480)));
        // The design is 540x960 in a 270x480 frame, so everything is halved, and steps of 9.7 and
        // 17.3 points put edges between pixels. Alpha falls from 255 to 255 - 49 * 3 = 108, and
        // the quads overlap, so rounding and blending both have to repeat exactly.
        for (int i = 0; i < 50; ++i)
            renderer->drawQuad(picture, Rect(0, 0, 40, 40), Rect(i * 9.7f, i * 17.3f, 40, 40 + i),
                               kWhite, (std::uint8_t)(255 - i * 3));
        renderer->endFrame();
        return renderer->saveScreenshot(path);
    };
    ASSERT_TRUE(draw(tempPng("a.png")));
    ASSERT_TRUE(draw(tempPng("b.png")));
    std::string a = fileBytes(tempPng("a.png"));
    // Two empty or missing files would be equal as well; this makes the comparison mean something.
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, fileBytes(tempPng("b.png")));
    SDL_Surface* png = IMG_Load(tempPng("a.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 270);
    EXPECT_EQ(png->h, 480);
    SDL_FreeSurface(png);
}

TEST_F(SdlRendererTest, WindowRendererScreenshotMatchesOffscreen) {
    StandInWindow window(120, 200);
    auto offscreen = SdlRenderer::createOffscreen(120, 200);
    auto green = texture(10, 10, 0xc000ff00u);
    for (SdlRenderer* renderer : {window.renderer.get(), offscreen.get()}) {
        // A 60x100 design in a 120x200 frame doubles everything. The quad at (5,5) sized 10x20
        // covers columns 10 to 29 and rows 150 to 189, so the pixel (15,170) sampled below is well
        // inside it.
        renderer->beginFrame(*view(Size(120, 200), 60, 100));
        renderer->drawQuad(green, Rect(0, 0, 10, 10), Rect(5, 5, 10, 20), kWhite, 200);
        renderer->endFrame();
    }
    ASSERT_TRUE(window.renderer->saveScreenshot(tempPng("window.png")));
    ASSERT_TRUE(offscreen->saveScreenshot(tempPng("offscreen.png")));
    // The saved files must agree to the byte even though the live pixels, compared next, may
    // differ by a small rounding step.
    EXPECT_EQ(fileBytes(tempPng("window.png")), fileBytes(tempPng("offscreen.png")));
    // SDL rounds its blend its own way: the same colour within a step per channel.
    std::uint32_t sdl = tamtest::rgbAt(window.target, 15, 170);
    std::uint32_t ours = tamtest::rgbAt(offscreen->surface(), 15, 170);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR((int)(sdl >> shift & 0xff), (int)(ours >> shift & 0xff), 2)
            << std::hex << sdl << " vs " << ours;
    // Without this, two surfaces left black would pass the comparison above.
    EXPECT_NE(ours, 0u);
}

TEST_F(SdlRendererTest, TexturesUploadOncePerRendererAndFreeCleanly) {
    StandInWindow firstWindow(32, 32);
    // Held by pointer so that it can be destroyed halfway through the test, while firstWindow and
    // the shared texture live on.
    auto secondWindow = std::make_unique<StandInWindow>(32, 32);
    SdlRenderer* first = firstWindow.renderer.get();
    SdlRenderer* second = secondWindow->renderer.get();
    auto v = view(Size(32, 32), 32, 32);
    auto drawWith = [&](SdlRenderer& renderer, Texture2D* t) {
        renderer.beginFrame(*v);
        renderer.drawQuad(t, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), kWhite, 255);
        renderer.endFrame();
    };
    eng::RefPtr<Texture2D> shared = texture(4, 4, 0xffffffffu);
    drawWith(*first, shared);
    void* handle = shared->backendHandle;
    ASSERT_NE(handle, nullptr);
    drawWith(*first, shared);
    EXPECT_EQ(shared->backendHandle, handle) << "uploaded once";
    // A texture has one handle and one owner at a time, so the owner tells which renderer the
    // current copy belongs to.
    EXPECT_EQ(shared->backendOwner, first);

    drawWith(*second, shared);
    EXPECT_EQ(shared->backendOwner, second) << "another renderer uploads its own copy";

    {
        // A texture that goes while its renderer lives takes its copy with it.
        eng::RefPtr<Texture2D> brief = texture(4, 4, 0xffffffffu);
        drawWith(*second, brief);
        // Drops any reference the pool still has, so brief is the last holder and the texture goes
        // at the closing brace, while the second renderer is still there.
        eng::AutoreleasePool::current().drain();
    }
    // A renderer that goes first leaves its textures clean for the next one.
    secondWindow.reset();
    // The second renderer drew shared last and so owned its copy. A handle left behind would point
    // at an SDL texture destroyed with its renderer, and the first renderer's next draw has to
    // start from a cleared one.
    EXPECT_EQ(shared->backendHandle, nullptr);
    EXPECT_EQ(shared->backendOwner, nullptr);
    drawWith(*first, shared);
    EXPECT_EQ(tamtest::rgbAt(firstWindow.target, 0, 31), 0xffffffu);
}

TEST_F(SdlRendererTest, ScreenshotFailuresAreReported) {
    struct Case {
        const char* label;
        std::function<bool()> save;
        const char* said;
    };
    eng::NullRenderer null;
    auto fresh = SdlRenderer::createOffscreen(16, 16);
    auto drawn = SdlRenderer::createOffscreen(16, 16);
    // A frame without quads is enough to count as drawn, so the third case gets as far as writing
    // the file and fails on the folder that doesn't exist.
    drawn->beginFrame(*view(Size(16, 16), 16, 16));
    drawn->endFrame();
    const Case cases[] = {
        {"null renderer", [&] { return null.saveScreenshot(tempPng("n.png")); }, "keeps no pixels"},
        {"no frame yet", [&] { return fresh->saveScreenshot(tempPng("f.png")); }, "no frame drawn"},
        {"unwritable", [&] { return drawn->saveScreenshot(tempPng("no/such/dir/x.png")); },
         "cannot write the screenshot"},
    };
    for (const Case& c : cases) {
        CaptureStderr();
        EXPECT_FALSE(c.save()) << c.label;
        std::string said = GetCapturedStderr();
        // rfind with position 0 can match only at the very start, so this checks the prefix. The
        // next line looks for the reason anywhere in the message.
        EXPECT_EQ(said.rfind("render: ", 0), 0u) << c.label << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.label << ": " << said;
    }
    EXPECT_FALSE(SdlRenderer::createOffscreen(0, 100));
}

} // namespace
