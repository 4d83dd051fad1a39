/*
 * Exercises text rendering through FontCache by looking at the textures it returns: their size,
 * and where the alpha shows ink. It covers alignment, the fall back from a font that cannot be
 * used, and the boxes drawn when there is no font at all. The last test sets the glyph cache
 * against SDL_ttf's rendering of the same lines. The cache and its list of fallback fonts are
 * shared by all tests here, so a test that changes the list must restore it.
 */
#include "AssetFolder.h"

#include "engine/assets/FontCache.h"
#include "engine/scene/Label.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using eng::FontCache;
using eng::TextHAlignment;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Serves twice: copied into the asset folder as game.ttf for the fixture, and put back as the
// system fallback after the test that removes it.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Leftmost and rightmost columns with any ink in rows [top, bottom).
std::pair<int, int> inkColumns(SDL_Surface* surface, int top, int bottom) {
    // The range starts inside out, so rows without ink return the width and -1, and the first
    // inked pixel sets both ends.
    int left = surface->w, right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < surface->w; ++x) {
            // The pitch is in bytes and may include padding, so it is divided by 4 to step in
            // 32-bit pixels.
            Uint32 pixel = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
            // The top byte is alpha. Even the faint edge of a smoothed glyph counts as ink, so
            // callers allow a few pixels of slack.
            if (pixel >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    return {left, right};
}

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without this font
        // reports a skip and not a failure.
        if (!std::filesystem::exists(kSystemFont))
            GTEST_SKIP() << "needs " << kSystemFont;
        std::filesystem::copy_file(kSystemFont, folder.root() / "game.ttf");
    }
    tamtest::AssetFolder folder;
};

TEST_F(FontCacheTest, LinesAreStackedAndAligned) {
    FontCache& fonts = FontCache::getInstance();
    // A single line gives the yardstick: the two-line texture must be twice as high and exactly as
    // wide.
    eng::RefPtr<eng::Texture2D> one =
        fonts.renderText("wide line", "game.ttf", 30, TextHAlignment::Left);
    ASSERT_FALSE(one->isPlaceholder());
    int lineHeight = one->getPixelsHigh();
    EXPECT_GT(lineHeight, 25);

    const TextHAlignment alignments[] = {TextHAlignment::Left, TextHAlignment::Center,
                                         TextHAlignment::Right};
    // Starts below column 0, so that a left-aligned line touching the edge still passes the first
    // comparison.
    int previousLeft = -1;
    for (TextHAlignment alignment : alignments) {
        eng::RefPtr<eng::Texture2D> two =
            fonts.renderText("i\nwide line", "game.ttf", 30, alignment);
        EXPECT_EQ(two->getPixelsHigh(), 2 * lineHeight);
        EXPECT_EQ(two->getPixelsWide(), one->getPixelsWide()) << "as wide as the widest line";
        auto* surface = static_cast<SDL_Surface*>(two->surface());
        auto [left, right] = inkColumns(surface, 0, lineHeight);
        EXPECT_GT(left, previousLeft) << "the short line moves right: left, centre, right";
        if (alignment == TextHAlignment::Right) {
            EXPECT_GT(right, surface->w - 6);
        }
        if (alignment == TextHAlignment::Left) {
            EXPECT_LT(left, 6);
        }
        previousLeft = left;
    }
    // Empty text keeps the height of a line and a width of one pixel, so it is still a real
    // texture.
    eng::RefPtr<eng::Texture2D> empty = fonts.renderText("", "game.ttf", 30, TextHAlignment::Left);
    EXPECT_EQ(empty->getPixelsWide(), 1);
    EXPECT_EQ(empty->getPixelsHigh(), lineHeight);
}

TEST_F(FontCacheTest, BadFontsFallBackWithOneLine) {
    folder.write("broken.ttf", std::string(4096, 'z'));
    struct Case {
        const char* name;
        const char* said;
    };
    const Case cases[] = {
        {"nofont.ttf", "cannot load font 'nofont.ttf': not found; using "},
        {"broken.ttf", "cannot load font 'broken.ttf': not a font; using "},
        {"../game.ttf", "name outside the asset folder; using "},
    };
    // Each font is used twice while stderr is captured. A single newline shows that the failure
    // was reported once and remembered for the second call.
    for (const Case& c : cases) {
        CaptureStderr();
        eng::RefPtr<eng::Texture2D> text =
            FontCache::getInstance().renderText("YOU WIN!", c.name, 90, TextHAlignment::Left);
        FontCache::getInstance().renderText("again", c.name, 90, TextHAlignment::Left);
        std::string said = GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // The resolved file is the fallback that was chosen; an empty name would mean none was
        // found.
        EXPECT_NE(FontCache::getInstance().resolvedFontFile(c.name, 90), "") << c.name;
        EXPECT_GT(text->getPixelsWide(), 200) << c.name << ": the text still shows";
    }
}

// A plain test and not the fixture, whose SetUp would put a usable font into the folder.
TEST(FontCache, WithNoFontAnywhereTextShowsAsBoxes) {
    tamtest::AssetFolder folder; // holds no font
    FontCache& fonts = FontCache::getInstance();
    fonts.setSystemFallbacks({});
    CaptureStderr();
    eng::RefPtr<eng::Texture2D> text =
        fonts.renderText("AB C\nD", "HKYuanMini.ttf", 30, TextHAlignment::Right);
    std::string said = GetCapturedStderr();
    // Restored before the first assertion, because a failed ASSERT leaves the test at once and
    // would hand later tests an empty list.
    fonts.setSystemFallbacks({kSystemFont});
    EXPECT_NE(said.find("using boxes for its characters"), std::string::npos) << said;
    ASSERT_FALSE(text->isPlaceholder());
    // The widest line, "AB C", has four characters of 18 pixels each at this size: 72 in all.
    EXPECT_EQ(text->getPixelsWide(), 4 * 18) << "one box per character, spaces included";
    EXPECT_EQ(text->getPixelsHigh(), 2 * 30);
    auto* surface = static_cast<SDL_Surface*>(text->surface());
    auto [left, right] = inkColumns(surface, 0, 30);
    EXPECT_LT(left, 3);
    EXPECT_GT(right, 4 * 18 - 3);
    // The second line fills rows 30 to 59. Its single D belongs in the fourth cell, which starts
    // at column 54.
    auto [leftD, rightD] = inkColumns(surface, 30, 60);
    EXPECT_GE(leftD, 3 * 18) << "the short line is right-aligned";
    EXPECT_GT(rightD, 4 * 18 - 3);
}

} // namespace

namespace {

// The glyph cache lays text out as the font library does itself: the game's two fonts, over
// lines with kerning pairs, punctuation and digits, each compared with SDL_ttf's own rendering
// of the whole line (the same width, and all but a sliver of the same coverage).
TEST_F(FontCacheTest, GlyphCacheTextLooksAsTheFontLibraryDrawsIt) {
    const std::pair<const char*, int> fonts[] = {{"HKYuanMini.ttf", 30}, {"fangzheng.ttf", 90}};
    const char* const lines[] = {"Today i'll talk a story abo-",
                                 "ut wisdom(dream) and strugg-",
                                 "YOU WIN!",
                                 "YOU FAIL!",
                                 "AVATAR To Ty Wa: \"quoted\", 1,234.5%",
                                 "X3",
                                 "Pem Study notebook, page 2 of 5"};
    // TTF_Init returns 0 on success, and is called only if the library is not running yet.
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    for (const auto& [name, size] : fonts) {
        const std::filesystem::path source = std::filesystem::path(TAM_ASSET_DIR) / name;
        std::filesystem::copy_file(source, folder.root() / name);
        // The reference font is opened from the same file at the same size, so any difference
        // comes from the layout and drawing.
        TTF_Font* font = TTF_OpenFont((folder.root() / name).c_str(), size);
        ASSERT_NE(font, nullptr) << name << ": " << TTF_GetError();
        for (const char* line : lines) {
            eng::RefPtr<eng::Texture2D> ours =
                FontCache::getInstance().renderText(line, name, float(size), TextHAlignment::Left);
            SDL_Surface* theirs = TTF_RenderUTF8_Blended(font, line, SDL_Color{255, 255, 255, 255});
            ASSERT_NE(theirs, nullptr);
            auto* mine = static_cast<SDL_Surface*>(ours->surface());
            EXPECT_EQ(mine->w, theirs->w) << name << ": " << line;
            // Coverage that differs, against all the coverage there is.
            long differ = 0, total = 0;
            // The heights are not required to match, so the loops stop at the smaller surface and
            // never read past either one.
            for (int y = 0; y < std::min(mine->h, theirs->h); ++y)
                for (int x = 0; x < std::min(mine->w, theirs->w); ++x) {
                    const int a = static_cast<Uint32*>(mine->pixels)[y * mine->pitch / 4 + x] >> 24;
                    const int b =
                        static_cast<Uint32*>(theirs->pixels)[y * theirs->pitch / 4 + x] >> 24;
                    differ += std::abs(a - b);
                    // Only the library's coverage is summed. With a total of 100000, the
                    // differences must stay below 2000.
                    total += b;
                }
            EXPECT_LT(double(differ) / double(total), 0.02)
                << name << ": " << line << " " << mine->w << " vs " << theirs->w;
            SDL_FreeSurface(theirs);
        }
        TTF_CloseFont(font);
    }
}

} // namespace
