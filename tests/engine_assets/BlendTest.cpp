/*
 * Compares blendOver, which works on whole rows, with blendPixel, which blends one pixel by the
 * reference formula. Both start from the same pictures, and the results must agree bit for bit.
 * The second test pins blendPixel to values worked out by hand, because the comparison alone would
 * pass if both were wrong in the same way.
 */
#include "engine/render/Blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using eng::Color3B;

// The vector path, its fast cases and the row tails must all give the reference formula.
TEST(Blend, EveryPathMatchesTheFormula) {
    struct Case {
        Color3B tint;
        std::uint8_t alpha;
    };
    const Case cases[] = {
        {Color3B::white(), 255},    {Color3B::white(), 128}, {Color3B::black(), 255},
        {Color3B{200, 10, 90}, 77}, {Color3B::white(), 1},
    };
    // The fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const int width = 13, height = 5; // 3 groups of four and a tail of one
    for (const Case& c : cases) {
        std::vector<std::uint32_t> source(width * height), target(width * height);
        for (std::size_t i = 0; i < source.size(); ++i) {
            std::uint32_t alpha = (i % 5 == 0) ? 0 : (i % 7 == 0) ? 255 : random() & 0xff;
            // Whole groups of transparent and of opaque pixels take the shortcuts.
            if (i / 4 == 1)
                alpha = 0;
            // Pixels 4 to 7 are transparent and 8 to 11 opaque, each a full group of four.
            if (i / 4 == 2)
                alpha = 255;
            source[i] = alpha << 24 | (random() & 0xffffff);
            target[i] = (std::uint32_t)random();
        }
        // Copied before blendOver writes over the target, since the formula needs the old pixels.
        std::vector<std::uint32_t> expected(target);
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = eng::blendPixel(source[i], target[i], c.tint, c.alpha);
        eng::blendOver({source.data(), width, target.data(), width, width, height}, c.tint, c.alpha,
                       false);
        for (std::size_t i = 0; i < target.size(); ++i)
            ASSERT_EQ(target[i], expected[i])
                << "pixel " << i << " alpha " << (int)c.alpha << " tint " << (int)c.tint.r;
    }
}

TEST(Blend, FormulaEndPoints) {
    const std::uint32_t under = 0xff204060u;
    EXPECT_EQ(eng::blendPixel(0x00ffffffu, under, Color3B::white(), 255), under);
    EXPECT_EQ(eng::blendPixel(0xff123456u, under, Color3B::white(), 255), 0xff123456u);
    EXPECT_EQ(eng::blendPixel(0xffffffffu, under, Color3B{255, 0, 0}, 255), 0xffff0000u);
    // 128 of 255 white over black gives 0x80 in each colour, while the opaque target stays opaque.
    EXPECT_EQ(eng::blendPixel(0xffffffffu, 0xff000000u, Color3B::white(), 128), 0xff808080u);
    EXPECT_EQ(eng::blendPixel(0x80ff0000u, 0x00000000u, Color3B::white(), 255), 0x80800000u)
        << "over a transparent target the alpha adds up";
}

} // namespace
