// Software rendering of one 540 x 960 frame: an opaque background picture and many sprites
// with per-pixel alpha, through SdlRenderer and through the same SDL calls made by hand.
// The gap between the two is the renderer's own cost (mapping, upload checks, state). The
// sprites step a pixel to the side and back every frame, as a game's move, since a frame that
// repeats the last one is only shown again (BM_EngineFrameLikeTheLast: what that costs).
#include "engine/View.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/ChangedFramesRenderer.h"
#include "engine/render/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 540, kHeight = 960;
// Used both as texture size and as drawn size in each path, so sprites are copied one to one and
// no scaling is timed.
constexpr int kSpriteW = 64, kSpriteH = 80;

// Returns a new surface that the caller must take over; raw() frees its own at the end.
SDL_Surface* backgroundPixels() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                0xff000000u | (Uint32)(x * 255 / kWidth) << 16 | (Uint32)(y * 255 / kHeight) << 8 |
                0x60;
    return s;
}

// A soft-edged ellipse: opaque inside, translucent rim, transparent corners.
SDL_Surface* spritePixels() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kSpriteW, kSpriteH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kSpriteH; ++y)
        for (int x = 0; x < kSpriteW; ++x) {
            float dx = (x - kSpriteW / 2.0f) / (kSpriteW / 2.0f);
            float dy = (y - kSpriteH / 2.0f) / (kSpriteH / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls linearly across the rim, from 255 at d = 0.7 to 0 at d = 1; d = 0.85
            // gives 127. The colour stays the same at every alpha, so it is not premultiplied.
            Uint32 a = d >= 1 ? 0 : d < 0.7f ? 255 : (Uint32)((1 - d) / 0.3f * 255);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = a << 24 | 0x00e0a040u;
        }
    return s;
}

struct Placement {
    float x, y;
};

// Pseudo-random positions from a fixed seed, so ours() and raw() draw the same scene in every run.
// A longer list starts with the shorter one: the first 300 of 320 placements match those of 300.
std::vector<Placement> placements(int count) {
    std::vector<Placement> out;
    unsigned seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Bits 8 to 23 of the seed become a fraction from 0 to 1, scaled to 0..476 for x and
        // 0..880 for y, which keeps each sprite wholly inside the frame.
        float x = (float)(seed >> 8 & 0xffff) / 65535.0f * (kWidth - kSpriteW);
        seed = seed * 1103515245u + 12345u;
        float y = (float)(seed >> 8 & 0xffff) / 65535.0f * (kHeight - kSpriteH);
        out.push_back({x, y});
    }
    return out;
}

// The sprites' step of frame `frame`: one pixel to the right every other frame.
float step(long frame) {
    return (float)(frame & 1);
}

void ours(benchmark::State& state, int sprites, int faded, bool moving = true) {
    // As the hosts draw: through ChangedFramesRenderer, which shows a repeated frame again.
    eng::ChangedFramesRenderer renderer(eng::SdlRenderer::createOffscreen(kWidth, kHeight));
    eng::RefPtr<eng::View> view =
        eng::View::createWithFrameSize("bench", eng::Size(kWidth, kHeight));
    view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::NoBorder);
    eng::RefPtr<eng::Texture2D> background =
        eng::Texture2D::createWithSurface(backgroundPixels(), "bg");
    eng::RefPtr<eng::Texture2D> sprite =
        eng::Texture2D::createWithSurface(spritePixels(), "sprite");
    eng::AutoreleasePool::current().drain();
    std::vector<Placement> at = placements(sprites + faded);
    const eng::Rect spriteRect(0, 0, kSpriteW, kSpriteH);
    long frame = 0;
    for (auto _ : state) {
        const float dx = moving ? step(frame++) : 0;
        renderer.beginFrame(*view);
        renderer.drawQuad(background, eng::Rect(0, 0, kWidth, kHeight),
                          eng::Rect(0, 0, kWidth, kHeight), eng::Color3B::white(), 255);
        for (int i = 0; i < sprites + faded; ++i)
            renderer.drawQuad(sprite, spriteRect,
                              eng::Rect(at[i].x + dx, at[i].y, kSpriteW, kSpriteH),
                              eng::Color3B::white(), i < sprites ? 255 : 128);
        renderer.endFrame();
    }
}

void raw(benchmark::State& state, int sprites, int faded) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* bgPixels = backgroundPixels();
    SDL_Surface* spritePixelsSurface = spritePixels();
    SDL_Texture* background = SDL_CreateTextureFromSurface(renderer, bgPixels);
    SDL_Texture* sprite = SDL_CreateTextureFromSurface(renderer, spritePixelsSurface);
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    std::vector<Placement> at = placements(sprites + faded);
    const SDL_Rect spriteRect{0, 0, kSpriteW, kSpriteH};
    long frame = 0;
    for (auto _ : state) {
        const float dx = step(frame++);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        for (int i = 0; i < sprites + faded; ++i) {
            // Same placement as the design-to-pixel mapping (y flipped, edges rounded).
            SDL_Rect to{(int)std::lround(at[i].x + dx),
                        (int)std::lround(kHeight - at[i].y - kSpriteH), kSpriteW, kSpriteH};
            SDL_SetTextureAlphaMod(sprite, i < sprites ? 255 : 128);
            SDL_RenderCopy(renderer, sprite, &spriteRect, &to);
        }
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(background);
    SDL_FreeSurface(spritePixelsSurface);
    SDL_FreeSurface(bgPixels);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

void BM_Engine300Sprites(benchmark::State& state) {
    ours(state, 300, 0);
}
void BM_RawSdl300Sprites(benchmark::State& state) {
    raw(state, 300, 0);
}
void BM_Engine300SpritesAnd20Faded(benchmark::State& state) {
    ours(state, 300, 20);
}
void BM_RawSdl300SpritesAnd20Faded(benchmark::State& state) {
    raw(state, 300, 20);
}

// A paused game: every frame the same quads as the last.
void BM_EngineFrameLikeTheLast(benchmark::State& state) {
    ours(state, 300, 20, false);
}

BENCHMARK(BM_Engine300Sprites)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_RawSdl300Sprites)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Engine300SpritesAnd20Faded)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_RawSdl300SpritesAnd20Faded)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_EngineFrameLikeTheLast)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
