// Renderers: the window's renderer is chosen by looking at what GL really runs on (asked once
// per GL driver: GlProbeCache). A GL
// context on llvmpipe, softpipe or swrast spends about 9 ms of CPU a frame over many threads
// and some 100 MB of memory for what our blender draws in under 1 ms.
#include "platform/Renderers.h"

#include "platform/GlProbeCache.h"

#include "engine/render/ChangedFramesRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WindowBlendRenderer.h"

#include <cstdio>
#include <optional>

#if defined(__linux__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
    bool saveScreenshot(const std::string& path) override { return inner_->saveScreenshot(path); }
    std::size_t lastFrameQuads() const override { return inner_->lastFrameQuads(); }
    bool needsGeometry() const override { return inner_->needsGeometry(); }
#ifdef __EMSCRIPTEN__
    // A browser keeps showing a canvas that nothing was drawn to.
    bool showAgain() override {
        return drawn_;
    }
    void endFrame() override {
        inner_->endFrame();
        drawn_ = true;
    }
#else
    // A desktop's back buffer holds nothing worth keeping once presented.
    void endFrame() override {
        inner_->endFrame();
    }
#endif

private:
    SDL_Renderer* sdl_;
    std::unique_ptr<eng::SdlRenderer> inner_;
#ifdef __EMSCRIPTEN__
    bool drawn_ = false;
#endif
};

// Every host's frames go through this: a frame that repeats the last is only shown again where
// the renderer's target allows it.
std::unique_ptr<eng::Renderer> changedFramesOnly(std::unique_ptr<eng::Renderer> renderer) {
    if (!renderer)
        return nullptr;
    return std::make_unique<eng::ChangedFramesRenderer>(std::move(renderer));
}

// The GL_RENDERER string of the current GL context.
std::string currentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The GL_RENDERER string of the renderer's context; empty when it draws without GL.
std::string glRendererOf(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name ||
        std::string(info.name).rfind("opengl", 0) != 0)
        return "";
    return currentGlRenderer();
}

#if defined(__linux__)
// What GL runs on, asked in a child process so that a software rasteriser's libraries, threads
// and memory never come into the game; nullopt when the child cannot tell us, "" when it has
// no GL at all. Must run before this process opens its own video: the child inherits it.
std::optional<std::string> probeGlInChild() {
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        std::string name = "-"; // "-": it ran, found no GL
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Window* window =
                SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (window && SDL_GL_CreateContext(window))
                name += currentGlRenderer();
        }
        const bool sent = write(fds[1], name.data(), name.size()) == ssize_t(name.size());
        _exit(sent ? 0 : 1); // no atexit handlers of GL's in a copy of the game
    }
    close(fds[1]);
    std::string answer;
    char buffer[256];
    pollfd wait{fds[0], POLLIN, 0};
    // A GL that hangs starting up does not hold the game up for long.
    while (answer.size() < 4096 && poll(&wait, 1, 5000) > 0) {
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        answer.append(buffer, std::size_t(got));
    }
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    if (answer.empty() || answer[0] != '-')
        return std::nullopt;
    return answer.substr(1);
}
#endif

} // namespace

RendererChoice resolveRendererChoice(RendererChoice choice) {
    if (choice != RendererChoice::Auto)
        return choice;
#if defined(__linux__)
    if (std::optional<std::string> gl = cachedGlProbe(probeGlInChild))
        return gl->empty() || isSoftwareRasteriser(*gl) ? RendererChoice::Software
                                                        : RendererChoice::Gpu;
#endif
    return RendererChoice::Auto; // makeWindowRenderer looks for itself
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(name) != std::string::npos)
            return true;
    return false;
}

std::unique_ptr<eng::Renderer> makeOffscreenRenderer(const eng::Size& frameSize) {
    return changedFramesOnly(
        eng::SdlRenderer::createOffscreen(int(frameSize.width), int(frameSize.height)));
}

std::unique_ptr<eng::Renderer> makeSdlWindowRenderer(SDL_Window* window, unsigned flags) {
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, flags);
    return sdl ? std::make_unique<WindowRenderer>(sdl) : nullptr;
}

std::string describeWindowRenderer(SDL_Window* window) {
    SDL_Renderer* sdl = SDL_GetRenderer(window);
    SDL_RendererInfo info;
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0)
        return "our blender";
    const std::string gl = glRendererOf(sdl);
    return std::string("SDL ") + info.name + (gl.empty() ? "" : " on " + gl);
}

std::unique_ptr<eng::Renderer> makeWindowRenderer(SDL_Window* window, RendererChoice choice,
                                                  bool vsync) {
    if (choice != RendererChoice::Software) {
        SDL_Renderer* sdl = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!sdl && choice == RendererChoice::Gpu)
            std::fprintf(stderr,
                         "tam-adventure: no accelerated renderer (%s); drawing with our own "
                         "blender\n",
                         SDL_GetError());
        if (sdl && choice == RendererChoice::Auto && isSoftwareRasteriser(glRendererOf(sdl))) {
            SDL_DestroyRenderer(sdl);
            sdl = nullptr;
        }
        if (sdl)
            return changedFramesOnly(std::make_unique<WindowRenderer>(sdl));
    }
    return changedFramesOnly(std::make_unique<eng::WindowBlendRenderer>(window));
}

} // namespace platform
