// GlyphCache: the glyphs of one font file at one size, each rasterised once by FreeType and
// kept, so that a new text costs only copies of glyphs already drawn.
//
// A line is shaped by HarfBuzz (advances, kerning, ligatures) and its glyphs placed the way
// SDL_ttf places them when it draws a whole line (the same face size, hinting and rounding),
// so text looks as it did when SDL_ttf drew every label itself. Where glyph boxes overlap the
// stronger coverage wins. A glyph more than four em a side is left blank. FontCache owns one
// per loaded font.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace eng {

class GlyphCache {
public:
    // `ascent`: the font's ascent in pixels as SDL_ttf gives it (TTF_FontAscent). Null when
    // FreeType or HarfBuzz cannot open the file.
    static std::unique_ptr<GlyphCache> open(const std::string& file, int pointSize, int ascent);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    struct Ink {
        std::vector<std::uint8_t> coverage; // width x height, row by row
        int width = 0, height = 0;
        int left = 0, top = 0; // from the pen, y down from the baseline (FreeType's bitmap)
    };
    struct Placed {
        const Ink* ink;
        int x, y; // the picture's top left in the line
    };
    struct Line {
        std::vector<Placed> glyphs;
        int width = 0; // in pixels; 0 for an empty line
    };
    // Lays out one line of UTF-8.
    Line layout(const std::string& text);
    // Draws `line` in white with its left edge at x and its top at y into an ARGB8888 surface.
    static void draw(const Line& line, SDL_Surface* page, int x, int y);

    std::size_t size() const { return glyphs_.size(); }

private:
    struct Fonts; // FreeType and HarfBuzz objects
    GlyphCache(std::unique_ptr<Fonts> fonts, int ascent, int maxSide);
    const Ink& glyph(unsigned index);

    std::unique_ptr<Fonts> fonts_;
    int ascent_;
    int maxSide_;                              // glyphs larger than this a side are left blank
    std::unordered_map<unsigned, Ink> glyphs_; // by glyph index
};

} // namespace eng
