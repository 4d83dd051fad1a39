// FontCache: SDL_ttf fonts by (asset name, point size) and text laid out line by line from
// each font's glyph cache, so that a new text rasterises no glyph it has drawn before.
//
// Text is rendered white on transparent; the label's colour tints it when drawn. The result
// is never null and never larger than Texture2D::kMaxSide a side (longer text is cut off).
// A line the font cannot measure, or would draw larger than that, shows as boxes.
#include "engine/assets/FontCache.h"

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace eng {

namespace {

// Started on first use, and again only if a host shut it down in between.
bool ensureTtf() {
    return TTF_WasInit() > 0 || TTF_Init() == 0;
}

// A font whose lines are more than this many times its point size apart is taken for a forged
// one: a single label would need gigabytes.
constexpr int kMaxLineSkipPerPoint = 4;

TTF_Font* openFile(const std::string& path, int pointSize) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (font && TTF_FontLineSkip(font) > kMaxLineSkipPerPoint * pointSize) {
        TTF_CloseFont(font);
        return nullptr;
    }
    return font;
}

std::vector<std::string> assetFolderFonts() {
    std::vector<std::string> names;
    std::error_code error;
    const std::string& root = FileSystem::getInstance().getAssetRoot();
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if ((extension == ".ttf" || extension == ".otf") && it->is_regular_file(error))
            names.push_back(it->path().string());
    }
    std::sort(names.begin(), names.end()); // the same fallback on every run
    return names;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

int codePoints(const std::string& line) {
    int count = 0;
    for (unsigned char c : line)
        count += (c & 0xc0) != 0x80;
    return count;
}

// The last resort: an outlined box per character, so the text's extent still shows.
SDL_Surface* boxLine(const std::string& line, int pointSize) {
    int advance = std::max(2, (int)std::lround(pointSize * 0.6));
    int count = codePoints(line);
    if (count == 0)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::min(count * advance, Texture2D::kMaxSide), pointSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    int index = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        auto c = (unsigned char)line[i];
        if ((c & 0xc0) == 0x80)
            continue;
        if (c != ' ' && c != '\t') {
            SDL_Rect box{index * advance + 1, pointSize / 5, advance - 2, pointSize * 3 / 5};
            SDL_FillRect(surface, &box, 0xffffffffu);
            SDL_Rect inner{box.x + 1, box.y + 1, box.w - 2, box.h - 2};
            if (inner.w > 0 && inner.h > 0)
                SDL_FillRect(surface, &inner, 0);
        }
        ++index;
    }
    return surface;
}

// The point size a font is opened at: the size rounded, within 1 to 512.
int pointSizeFor(float size) {
    return std::clamp((int)std::lround(std::isfinite(size) ? size : 1.0f), 1, 512);
}

int alignedX(TextHAlignment alignment, int width, int lineWidth) {
    switch (alignment) {
    case TextHAlignment::Center:
        return (width - lineWidth) / 2;
    case TextHAlignment::Right:
        return width - lineWidth;
    case TextHAlignment::Left:
        break;
    }
    return 0;
}

} // namespace

FontCache& FontCache::getInstance() {
    static FontCache instance;
    return instance;
}

FontCache::~FontCache() {
    clear();
}

void FontCache::clear() {
    for (auto& [key, loaded] : fonts_) {
        loaded.glyphs.reset(); // before its font
        if (loaded.font)
            TTF_CloseFont(static_cast<TTF_Font*>(loaded.font));
    }
    fonts_.clear();
}

const FontCache::Loaded& FontCache::fontFor(const std::string& fontName, int pointSize) {
    auto key = std::make_pair(fontName, pointSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second;

    Loaded loaded;
    if (ensureTtf()) {
        std::optional<std::string> path = FileSystem::getInstance().fullPathFor(fontName);
        if (path)
            loaded.font = openFile(*path, pointSize);
        if (loaded.font) {
            loaded.file = *path;
        } else {
            const char* why = path ? "not a font" : FileSystem::getInstance().whyNotRead(fontName);
            std::vector<std::string> candidates = assetFolderFonts();
            candidates.insert(candidates.end(), systemFallbacks_.begin(), systemFallbacks_.end());
            for (const std::string& candidate : candidates) {
                if (path && candidate == *path)
                    continue;
                if ((loaded.font = openFile(candidate, pointSize))) {
                    loaded.file = candidate;
                    break;
                }
            }
            logOnce("assets", "font\n" + fontName, "cannot load font '%s': %s; using %s",
                    fontName.c_str(), why,
                    loaded.font ? loaded.file.c_str() : "boxes for its characters");
        }
    } else {
        logOnce("assets", "font\n", "cannot start the font renderer: %s; text shows as boxes",
                TTF_GetError());
    }
    if (loaded.font)
        loaded.glyphs = GlyphCache::open(loaded.file, pointSize,
                                         TTF_FontAscent(static_cast<TTF_Font*>(loaded.font)));
    return fonts_.emplace(key, std::move(loaded)).first->second;
}

void FontCache::setSystemFallbacks(std::vector<std::string> files) {
    clear();
    systemFallbacks_ = std::move(files);
}

std::string FontCache::resolvedFontFile(const std::string& fontName, float size) {
    return fontFor(fontName, pointSizeFor(size)).file;
}

Texture2D* FontCache::renderText(const std::string& text, const std::string& fontName, float size,
                                 TextHAlignment alignment) {
    const int pointSize = pointSizeFor(size);
    const Loaded& loaded = fontFor(fontName, pointSize);
    auto* font = static_cast<TTF_Font*>(loaded.font);
    int lineSkip = font ? std::max(1, TTF_FontLineSkip(font)) : pointSize;

    // Each line from the glyph cache, or as boxes when it cannot be drawn within kMaxSide.
    struct Laid {
        GlyphCache::Line glyphs;
        SDL_Surface* boxes = nullptr;
        int width = 0;
    };
    std::vector<std::string> lines = splitLines(text);
    std::vector<Laid> laid(lines.size());
    int width = 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        Laid& line = laid[i];
        if (loaded.glyphs) {
            line.glyphs = loaded.glyphs->layout(lines[i]);
            line.width = line.glyphs.width;
        }
        if (line.width <= 0 || line.width > Texture2D::kMaxSide) {
            line.glyphs = {};
            line.boxes = boxLine(lines[i], pointSize);
            line.width = line.boxes ? line.boxes->w : 0;
        }
        width = std::max(width, line.width);
    }
    width = std::min(width, Texture2D::kMaxSide);
    int height = std::clamp(lineSkip * (int)lines.size(), 1, Texture2D::kMaxSide);

    // SDL clears a new surface to 0: transparent.
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (std::size_t i = 0; i < laid.size(); ++i) {
        Laid& line = laid[i];
        const int x = alignedX(alignment, width, std::min(line.width, width));
        const int y = (int)i * lineSkip;
        if (page && line.boxes) {
            SDL_SetSurfaceBlendMode(line.boxes, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, y, line.boxes->w, line.boxes->h};
            SDL_BlitSurface(line.boxes, nullptr, page, &at);
        } else if (page && y < height) {
            GlyphCache::draw(line.glyphs, page, x, y);
        }
        SDL_FreeSurface(line.boxes);
    }
    return Texture2D::createWithSurface(page, "text:" + fontName);
}

} // namespace eng
