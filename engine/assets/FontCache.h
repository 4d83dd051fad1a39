// FontCache: TTF fonts by (asset name, size), and text rendering into textures for Label.
// A font that cannot be loaded is reported once and replaced by a built-in fallback so that
// labels still show their text: first another font of the asset folder, then a system font
// when one is installed, and as a last resort a box for every character.
#pragma once

#include "engine/assets/GlyphCache.h"
#include "engine/assets/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    ~FontCache();

    // The font file a (name, size) ended up with, after fallbacks; empty when text is drawn as
    // boxes. Loads it when needed.
    std::string resolvedFontFile(const std::string& fontName, float size);
    // Font files (absolute paths) tried after the asset folder's own fonts; DejaVu Sans by
    // default. Clears the loaded fonts.
    void setSystemFallbacks(std::vector<std::string> files);

private:
    struct Loaded {
        void* font = nullptr; // TTF_Font, owned; null draws boxes
        std::string file;
        std::unique_ptr<GlyphCache> glyphs; // with the font
    };
    const Loaded& fontFor(const std::string& fontName, int pointSize);

    std::map<std::pair<std::string, int>, Loaded> fonts_;
    std::vector<std::string> systemFallbacks_{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
};

} // namespace eng
