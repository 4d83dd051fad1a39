#include "engine/render/Blend.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <random>
#include <vector>

namespace {

using eng::Color3B;

// Modulations: none, faded, the extremes, an odd tint, a tint one off white.
struct Case {
    Color3B tint;
    std::uint8_t alpha;
};
const Case kCases[] = {
    {Color3B::white(), 255},       {Color3B::white(), 128}, {Color3B::white(), 254},
    {Color3B::white(), 1},         {Color3B::black(), 255}, {Color3B{200, 10, 90}, 77},
    {Color3B{255, 255, 254}, 255},
};

// The vector path, its fast cases and the row tails must all give the reference formula.
TEST(Blend, EveryPathMatchesTheFormula) {
    std::mt19937 random(7);
    const int width = 13, height = 5; // 3 groups of four and a tail of one
    for (const Case& c : kCases) {
        std::vector<std::uint32_t> source(width * height), target(width * height);
        for (std::size_t i = 0; i < source.size(); ++i) {
            std::uint32_t alpha = (i % 5 == 0) ? 0 : (i % 7 == 0) ? 255 : random() & 0xff;
            // Whole groups of transparent and of opaque pixels take the shortcuts.
            if (i / 4 == 1)
                alpha = 0;
            if (i / 4 == 2)
                alpha = 255;
            source[i] = alpha << 24 | (random() & 0xffffff);
            target[i] = (std::uint32_t)random();
        }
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

// Rows made of stretches of clear, solid and translucent pixels of every length, so that runs of
// each kind start and end at every place of a group of four or eight.
std::vector<std::uint32_t> stretchyPixels(std::mt19937& random, std::size_t count) {
    std::vector<std::uint32_t> pixels;
    while (pixels.size() < count) {
        const std::uint32_t kind = random() % 3, length = 1 + random() % 30;
        for (std::uint32_t i = 0; i < length && pixels.size() < count; ++i) {
            const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : random() & 0xff;
            pixels.push_back(alpha << 24 | (random() & 0xffffff));
        }
    }
    return pixels;
}

// Scalar, SSE2 and AVX2 (those this build and processor have), with the picture's runs and
// without, give the formula's bytes, whatever the tint and alpha.
TEST(Blend, EveryPathGivesTheFormulaByteForByte) {
    const eng::BlendPath paths[] = {eng::BlendPath::Scalar, eng::BlendPath::Sse2,
                                    eng::BlendPath::Avx2};
    std::mt19937 random(22);
    const int pictureWidth = 61, height = 24, offset = 5; // the span starts inside the picture
    std::vector<std::uint32_t> picture = stretchyPixels(random, pictureWidth * height);
    const eng::AlphaRuns runs =
        eng::AlphaRuns::of(picture.data(), pictureWidth, pictureWidth, height);
    std::vector<std::uint32_t> under((std::size_t)pictureWidth * height);
    for (std::uint32_t& pixel : under)
        pixel = (std::uint32_t)random();
    for (eng::BlendPath path : paths) {
        if (!eng::blendPathAvailable(path)) {
            std::printf("the %s path is not here: not compared\n", eng::blendPathName(path));
            continue;
        }
        for (const Case& c : kCases)
            for (bool withRuns : {false, true})
                for (int width : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 56}) {
                    std::vector<std::uint32_t> target(under), expected(under);
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x) {
                            const std::size_t i = (std::size_t)y * pictureWidth + offset + x;
                            expected[i] = eng::blendPixel(picture[i], under[i], c.tint, c.alpha);
                        }
                    eng::PixelSpan span{picture.data() + offset,
                                        pictureWidth,
                                        target.data() + offset,
                                        pictureWidth,
                                        width,
                                        height};
                    if (withRuns) {
                        span.runs = &runs;
                        span.runsX = offset;
                    }
                    eng::blendOverWith(path, span, c.tint, c.alpha, false);
                    for (std::size_t i = 0; i < target.size(); ++i)
                        ASSERT_EQ(target[i], expected[i])
                            << eng::blendPathName(path) << (withRuns ? " with runs" : "")
                            << ", width " << width << ", pixel " << i % pictureWidth << ","
                            << i / pictureWidth << ", alpha " << (int)c.alpha << ", tint "
                            << (int)c.tint.r << "," << (int)c.tint.g << "," << (int)c.tint.b;
                }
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
