// Renderers: the engine's renderers as the hosts need them.
#pragma once

#include "engine/core/Geometry.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {
class Renderer;
}

namespace platform {

// What draws a window's frames (`--renderer`).
enum class RendererChoice {
    Auto,    // SDL's accelerated renderer on a real GPU, else the engine's blender
    Gpu,     // SDL's accelerated renderer, whatever rasterises it
    Software // the engine's blender
};

// Auto made definite where it can be told before the window opens (what GL runs on is asked in
// a child process, so that a software GL is never loaded into the game); other choices as they
// are. Call it before SDL's video starts. Auto when it cannot tell.
RendererChoice resolveRendererChoice(RendererChoice choice);

// The GL renderer string names a rasteriser that runs on the CPU.
bool isSoftwareRasteriser(const std::string& glRenderer);

// Draws into an offscreen picture of `frameSize` pixels (screenshots); null when it cannot.
std::unique_ptr<eng::Renderer> makeOffscreenRenderer(const eng::Size& frameSize);
// Draws into the window as `choice` says: SDL's accelerated renderer (with vsync unless the
// host paces frames itself), or the engine's blender when asked, when there is no accelerated
// renderer, or (auto) when the GL context is rasterised in software. Null when nothing works.
std::unique_ptr<eng::Renderer> makeWindowRenderer(SDL_Window* window, RendererChoice choice,
                                                  bool vsync = true);
// SDL's own renderer of the window with these SDL_RendererFlags, whatever it is (benchmarks).
std::unique_ptr<eng::Renderer> makeSdlWindowRenderer(SDL_Window* window, unsigned flags);
// What draws the window's frames, in words: SDL's renderer and its GL renderer string, or
// our blender.
std::string describeWindowRenderer(SDL_Window* window);

} // namespace platform
