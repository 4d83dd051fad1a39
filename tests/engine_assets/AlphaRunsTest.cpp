#include "engine/assets/AlphaRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::AlphaRuns;

// A row written as characters: '.' clear, '#' solid, '+' translucent; the runs as
// "kind:end" pairs, s(kip), c(opy), b(lend).
std::vector<std::uint32_t> pixelsOf(const std::string& row) {
    std::vector<std::uint32_t> pixels;
    for (char c : row)
        pixels.push_back((c == '.' ? 0x00u : c == '#' ? 0xffu : 0x7fu) << 24 | 0x123456u);
    return pixels;
}

std::string describe(std::span<const AlphaRuns::Run> runs) {
    std::string out;
    for (const AlphaRuns::Run& run : runs) {
        out += run.kind == AlphaRuns::Kind::Skip   ? 's'
               : run.kind == AlphaRuns::Kind::Copy ? 'c'
                                                   : 'b';
        out += ":" + std::to_string(run.end) + " ";
    }
    return out;
}

TEST(AlphaRuns, RowsCutIntoClearSolidAndMixedRuns) {
    const std::string clear16(16, '.'), solid16(16, '#'), mixed3 = "+++";
    struct Case {
        std::string row, runs;
    };
    const Case cases[] = {
        {clear16, "s:16 "},
        {solid16, "c:16 "},
        {"...", "s:3 "}, // a narrow picture keeps its one run
        {clear16 + mixed3 + solid16 + mixed3 + clear16, "s:16 b:19 c:35 b:38 s:54 "},
        // Stretches shorter than kShortest are blended with what is around them.
        {clear16 + "+" + std::string(15, '#') + "+" + clear16, "s:16 b:33 s:49 "},
        {"..+" + solid16, "b:3 c:19 "},
        {"+" + std::string(15, '.') + "+", "b:17 "},
        {"#" + clear16 + "#", "b:1 s:17 b:18 "},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> pixels = pixelsOf(c.row);
        AlphaRuns runs = AlphaRuns::of(pixels.data(), (int)pixels.size(), (int)pixels.size(), 1);
        ASSERT_EQ(runs.height(), 1);
        EXPECT_EQ(describe(runs.row(0)), c.runs) << c.row;
    }
}

TEST(AlphaRuns, RowsOfAPictureAndItsOpacity) {
    // Three rows of 20 in a pitch of 24: the pixels past the width are never looked at.
    std::vector<std::uint32_t> pixels(24 * 3, 0x80000000u);
    for (int x = 0; x < 20; ++x) {
        pixels[(std::size_t)x] = 0xff000000u;
        pixels[(std::size_t)(24 + x)] = 0xff000000u;
        pixels[(std::size_t)(48 + x)] = 0xff000000u;
    }
    AlphaRuns solid = AlphaRuns::of(pixels.data(), 24, 20, 3);
    EXPECT_TRUE(solid.opaque());
    EXPECT_EQ(solid.height(), 3);
    EXPECT_EQ(describe(solid.row(2)), "c:20 ");

    pixels[48 + 19] = 0x80000000u;
    AlphaRuns mixed = AlphaRuns::of(pixels.data(), 24, 20, 3);
    EXPECT_FALSE(mixed.opaque());
    EXPECT_EQ(describe(mixed.row(0)), "c:20 ");
    EXPECT_EQ(describe(mixed.row(2)), "c:19 b:20 ");

    EXPECT_TRUE(AlphaRuns::of(pixels.data(), 24, 0, 3).empty());
}

} // namespace
