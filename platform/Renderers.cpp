#include "platform/Renderers.h"

#include "engine/render/SdlRenderer.h"

#include <cstdio>

namespace platform {
namespace {

// The window's renderer together with the SDL_Renderer it draws through, which it owns and
// destroys last (after the uploaded textures are gone).
class WindowRenderer : public eng::Renderer {
public:
    explicit WindowRenderer(SDL_Renderer* sdl)
        : sdl_(sdl), inner_(std::make_unique<eng::SdlRenderer>(sdl)) {}
    ~WindowRenderer() override {
        inner_.reset();
        SDL_DestroyRenderer(sdl_);
    }
    void beginFrame(const eng::View& view) override { inner_->beginFrame(view); }
    void drawQuad(eng::Texture2D* texture, const eng::Rect& source, const eng::Rect& destination,
                  eng::Color3B tint, std::uint8_t alpha) override {
        inner_->drawQuad(texture, source, destination, tint, alpha);
    }
    void endFrame() override { inner_->endFrame(); }
    bool saveScreenshot(const std::string& path) override { return inner_->saveScreenshot(path); }
    std::size_t lastFrameQuads() const override { return inner_->lastFrameQuads(); }

private:
    SDL_Renderer* sdl_;
    std::unique_ptr<eng::SdlRenderer> inner_;
};

} // namespace

std::unique_ptr<eng::Renderer> makeOffscreenRenderer(const eng::Size& frameSize) {
    return eng::SdlRenderer::createOffscreen(int(frameSize.width), int(frameSize.height));
}

std::unique_ptr<eng::Renderer> makeWindowRenderer(SDL_Window* window) {
    SDL_Renderer* sdl =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) {
        std::fprintf(stderr, "tam-adventure: no accelerated renderer (%s); drawing in software\n",
                     SDL_GetError());
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl)
        return nullptr;
    return std::make_unique<WindowRenderer>(sdl);
}

} // namespace platform
