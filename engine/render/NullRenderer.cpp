// NullRenderer: counts quads and nothing else; it has no pixels to save.
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace eng {

bool NullRenderer::saveScreenshot(const std::string& path) {
    logLine("render", "cannot write the screenshot '%s': the null renderer keeps no pixels",
            path.c_str());
    return false;
}

} // namespace eng
