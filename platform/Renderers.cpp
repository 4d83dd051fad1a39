#include "platform/Renderers.h"

#include "engine/render/Renderer.h"

#if __has_include("engine/render/SdlRenderer.h")
#include "engine/render/SdlRenderer.h"
#define TAM_HAS_SDL_RENDERER 1
#endif

namespace platform {

std::unique_ptr<eng::Renderer> makeOffscreenRenderer(const eng::Size& frameSize) {
    (void)frameSize;
    return nullptr;
}

std::unique_ptr<eng::Renderer> makeWindowRenderer(SDL_Window* window) {
    (void)window;
    return nullptr;
}

} // namespace platform
