#include "engine/assets/GlyphCache.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// FreeType's floor of a 26.6 fixed-point value, as SDL_ttf rounds glyph positions.
int floor26(int value) {
    return (value & -64) / 64;
}

// to = max(to, from) over one row of white pixels; coverage is the alpha byte.
void maxCoverage(std::uint32_t* to, const std::uint8_t* from, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i white = _mm_set1_epi32(0x00FFFFFF);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        std::uint32_t four;
        __builtin_memcpy(&four, from + i, 4);
        // The four coverage bytes into the alpha bytes (the top of each word) of four pixels.
        __m128i alpha = _mm_cvtsi32_si128(int(four));
        alpha = _mm_unpacklo_epi8(zero, _mm_unpacklo_epi8(zero, alpha));
        const __m128i pixels = _mm_or_si128(alpha, white);
        __m128i* target = reinterpret_cast<__m128i*>(to + i);
        _mm_storeu_si128(target, _mm_max_epu8(_mm_loadu_si128(target), pixels));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t pixel = std::uint32_t(from[i]) << 24 | 0x00FFFFFFu;
        if ((pixel >> 24) > (to[i] >> 24))
            to[i] = pixel;
    }
}

// A glyph of a forged font can claim an outline that would take gigabytes as a picture; no
// real glyph is more than a few em wide or high.
bool sensibleSize(const FT_Glyph_Metrics& metrics, int maxSide) {
    return metrics.width >= 0 && metrics.height >= 0 && metrics.width / 64 <= maxSide &&
           metrics.height / 64 <= maxSide;
}

} // namespace

struct GlyphCache::Fonts {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    ~Fonts() {
        if (buffer)
            hb_buffer_destroy(buffer);
        if (shaper)
            hb_font_destroy(shaper);
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

std::unique_ptr<GlyphCache> GlyphCache::open(const std::string& file, int pointSize, int ascent) {
    auto fonts = std::make_unique<Fonts>();
    if (FT_Init_FreeType(&fonts->library) != 0 ||
        FT_New_Face(fonts->library, file.c_str(), 0, &fonts->face) != 0 ||
        !FT_IS_SCALABLE(fonts->face) || FT_Set_Char_Size(fonts->face, 0, pointSize * 64, 0, 0) != 0)
        return nullptr;
    fonts->shaper = hb_ft_font_create(fonts->face, nullptr);
    // SDL_ttf's default hinting, for the advances as for the pictures.
    hb_ft_font_set_load_flags(fonts->shaper, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
    fonts->buffer = hb_buffer_create();
    if (!hb_buffer_allocation_successful(fonts->buffer))
        return nullptr;
    return std::unique_ptr<GlyphCache>(
        new GlyphCache(std::move(fonts), ascent, std::max(64, 4 * pointSize)));
}

GlyphCache::GlyphCache(std::unique_ptr<Fonts> fonts, int ascent, int maxSide)
    : fonts_(std::move(fonts)), ascent_(ascent), maxSide_(maxSide) {}

GlyphCache::~GlyphCache() = default;

const GlyphCache::Ink& GlyphCache::glyph(unsigned index) {
    auto found = glyphs_.find(index);
    if (found != glyphs_.end())
        return found->second;
    Ink ink;
    FT_Face face = fonts_->face;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) == 0 &&
        sensibleSize(face->glyph->metrics, maxSide_) &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
        face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        ink.width = int(bitmap.width);
        ink.height = int(bitmap.rows);
        ink.left = face->glyph->bitmap_left;
        ink.top = face->glyph->bitmap_top;
        ink.coverage.resize(std::size_t(ink.width) * ink.height);
        for (int row = 0; row < ink.height; ++row)
            std::copy_n(bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch, ink.width,
                        ink.coverage.begin() + std::ptrdiff_t(row) * ink.width);
    }
    return glyphs_.emplace(index, std::move(ink)).first->second;
}

GlyphCache::Line GlyphCache::layout(const std::string& text) {
    Line line;
    if (text.empty())
        return line;
    hb_buffer_t* buffer = fonts_->buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(fonts_->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

    // As SDL_ttf: the pen in 26.6, each picture at the floor of its position plus its bearing,
    // and the line from its leftmost ink (or the pen's start) to its rightmost ink or pen.
    int pen = 0, left = 0, right = 0;
    for (unsigned i = 0; i < count; ++i) {
        const Ink& ink = glyph(infos[i].codepoint);
        const int x = floor26(pen + positions[i].x_offset) + ink.left;
        const int y = ascent_ - floor26(positions[i].y_offset) - ink.top;
        pen += positions[i].x_advance;
        if (ink.width > 0 && ink.height > 0)
            line.glyphs.push_back({&ink, x, y});
        left = std::min(left, x);
        right = std::max(right, x + ink.width);
    }
    right = std::max(right, floor26(pen));
    for (Placed& placed : line.glyphs)
        placed.x -= left;
    line.width = right - left;
    return line;
}

void GlyphCache::draw(const Line& line, SDL_Surface* page, int x, int y) {
    auto* target = static_cast<std::uint32_t*>(page->pixels);
    const int pitch = page->pitch / 4;
    for (const Placed& placed : line.glyphs) {
        const Ink& ink = *placed.ink;
        const int atX = x + placed.x, atY = y + placed.y;
        const int left = std::max(0, -atX), right = std::min(ink.width, page->w - atX);
        const int top = std::max(0, -atY), bottom = std::min(ink.height, page->h - atY);
        for (int row = top; row < bottom; ++row)
            maxCoverage(target + std::ptrdiff_t(atY + row) * pitch + atX + left,
                        ink.coverage.data() + std::ptrdiff_t(row) * ink.width + left, right - left);
    }
}

} // namespace eng
