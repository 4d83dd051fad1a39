// FontCache: TTF fonts by (asset name, size), and text rendering into textures for Label.
// A font that cannot be loaded is reported once and replaced by a built-in fallback so that
// labels still show their text.
#pragma once

#include "engine/assets/Texture2D.h"

#include <string>

namespace eng {

enum class TextHAlignment;

class FontCache {
public:
    static FontCache& getInstance();

    // Renders `text` (line feeds start new lines) in white, to be tinted by the label's
    // colour. Never null; an empty text gives a 1 x line-height texture.
    Texture2D* renderText(const std::string& text, const std::string& fontName, float size,
                          TextHAlignment alignment);
    void clear();
};

} // namespace eng
