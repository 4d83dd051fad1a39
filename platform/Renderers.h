// Renderers: the engine's renderers as the hosts need them.
#pragma once

#include "engine/core/Geometry.h"

#include <memory>

struct SDL_Window;

namespace eng {
class Renderer;
}

namespace platform {

// Draws into an offscreen picture of `frameSize` pixels (screenshots); null when it cannot.
std::unique_ptr<eng::Renderer> makeOffscreenRenderer(const eng::Size& frameSize);
// Draws into the window: accelerated with vsync when the machine has it, software otherwise;
// null when neither works.
std::unique_ptr<eng::Renderer> makeWindowRenderer(SDL_Window* window);

} // namespace platform
