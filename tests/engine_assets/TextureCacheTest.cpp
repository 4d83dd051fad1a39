/*
 * Loads good, missing and broken pictures through the shared TextureCache and checks the textures,
 * the messages on stderr and the lifetimes. Each test has its own AssetFolder, writes its files
 * there and asks the cache for them by name relative to that folder. The bad files are made from a
 * good PNG by cutting it, flipping bits or rewriting its header with claiming(), which uses
 * crc32() to keep the header valid. The cache is one instance for the whole process, so a setting
 * or an entry left behind can reach the next test.
 */
#include "AssetFolder.h"

#include "engine/assets/TextureCache.h"
#include "engine/core/RefPtr.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using eng::Texture2D;
using eng::TextureCache;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Counts line ends, so a last line without a newline isn't counted.
int lineCount(const std::string& text) {
    return (int)std::count(text.begin(), text.end(), '\n');
}

// PNG's checksum (CRC-32, bit by bit: a test needs no table).
std::uint32_t crc32(const std::uint8_t* data, std::size_t length) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < length; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// `png` with its header's size replaced (and the header's checksum made right again).
std::vector<std::uint8_t> claiming(std::vector<std::uint8_t> png, std::uint32_t width,
                                   std::uint32_t height) {
    // PNG stores numbers with the highest byte first: 8192 = 0x2000 is written as 00 00 20 00.
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = std::uint8_t(value >> (24 - 8 * i));
    };
    // The offsets come from the fixed start of a PNG: 8 bytes of signature, 4 of length and 4 of
    // chunk type put the width at 16 and the height at 20. The checksum follows the 13 header
    // bytes at 12 + 17 = 29 and has to be written last, since it covers both sizes. png is a copy,
    // so the caller's bytes stay as they were.
    put(16, width);
    put(20, height);
    put(29, crc32(png.data() + 12, 17)); // over "IHDR" and its 13 bytes
    return png;
}

TEST(TextureCache, SizesOnlyReadsNoPixelsButChecksAlike) {
    tamtest::AssetFolder folder;
    folder.writePng("wide.png", 7, 3, tamtest::solid(0xff0000ffu));
    const std::vector<std::uint8_t> good = tamtest::pngBytes(4, 4, tamtest::solid(0xff00ff00u));
    folder.write("claims-8k.png", claiming(good, 8192, 8192));
    TextureCache& cache = TextureCache::getInstance();
    // The mode belongs to the shared cache and has to be switched off again, or later tests would
    // get textures without pixels.
    cache.setSizesOnly(true);
    CaptureStderr();
    Texture2D* wide = cache.addImage("wide.png");
    Texture2D* forged = cache.addImage("claims-8k.png");
    const std::string said = GetCapturedStderr();
    cache.setSizesOnly(false);
    EXPECT_FALSE(wide->isPlaceholder());
    EXPECT_EQ(wide->getContentSize(), eng::Size(7, 3));
    // The size is known from the file while no surface exists, so anything that reads pixels has
    // to expect null in this mode.
    EXPECT_EQ(wide->surface(), nullptr);
    EXPECT_TRUE(forged->isPlaceholder());
    EXPECT_NE(said.find("'claims-8k.png'"), std::string::npos) << said;
    EXPECT_NE(said.find("over the cap"), std::string::npos) << said;
    // The entries made here have no pixels, so they are cleared out rather than left to be found
    // under the same names.
    cache.removeAllTextures();
}

TEST(TextureCache, LoadsAPictureOnceWithItsPixels) {
    tamtest::AssetFolder folder;
    folder.writePng("pics/red.png", 5, 3, [](int x, int) {
        // One column of translucent pixels out of five is enough to make the whole texture count
        // as not opaque.
        return x == 4 ? 0x80ff0000u : 0xffff0000u; // last column half transparent
    });
    folder.writePng("blue.png", 2, 2, tamtest::solid(0xff0000ffu));

    CaptureStderr();
    Texture2D* red = TextureCache::getInstance().addImage("pics/red.png");
    Texture2D* blue = TextureCache::getInstance().addImage("blue.png");
    EXPECT_EQ(GetCapturedStderr(), "");
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->isPlaceholder());
    EXPECT_EQ(red->getPixelsWide(), 5);
    EXPECT_EQ(red->getPixelsHigh(), 3);
    EXPECT_FALSE(red->isOpaque());
    EXPECT_TRUE(blue->isOpaque());
    auto* surface = static_cast<SDL_Surface*>(red->surface());
    EXPECT_EQ(tamtest::rgbAt(surface, 0, 0), 0xff0000u);
    EXPECT_EQ(TextureCache::getInstance().addImage("pics/red.png"), red);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("pics/red.png"), red);
    // Three addImage calls leave two entries, because the repeated name returns the stored
    // texture. The count also relies on the cache being empty at the start.
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 2u);
}

TEST(TextureCache, BadPicturesGiveOnePlaceholderAndOneLine) {
    tamtest::AssetFolder folder;
    std::vector<std::uint8_t> good = tamtest::pngBytes(16, 16, tamtest::solid(0xff00ff00u));
    std::vector<std::uint8_t> huge = good;
    // The header claims 100000 x 16 pixels; the decoder must never be asked for that.
    const std::uint8_t width[4] = {0x00, 0x01, 0x86, 0xa0};
    // 0x000186a0 is 100000. The header's checksum is left as it was and no longer fits, yet the
    // reason expected below is the size range, not damage.
    std::copy(width, width + 4, huge.begin() + 16);
    std::vector<std::uint8_t> damaged = good;
    // The closing IEND chunk takes 12 bytes and the checksum before it 4, so 20 from the end is
    // still data covered by that checksum.
    damaged[damaged.size() - 20] ^= 0x55; // inside the pixel data
    // Whole, checksummed headers that claim more pixels than the little data holds: the cap
    // must refuse them before the decoder allocates anything.
    const std::vector<std::uint8_t> eightK = claiming(good, 8192, 8192);  // 256 MB decoded
    // At 4 bytes a pixel, 2048 x 2048 is exactly 16 MB and passes the cap, while one more row adds
    // 8192 bytes and is refused. The message rounds down, so it names 16 MB on both sides.
    const std::vector<std::uint8_t> overCap = claiming(good, 2048, 2049); // just over 16 MB
    const std::vector<std::uint8_t> atCap = claiming(good, 2048, 2048);   // decoded, then short

    struct Case {
        std::string name;
        std::optional<std::vector<std::uint8_t>> bytes; // nullopt: no such file
        const char* reason;
    };
    // The order matters for the folder cases: writing "folder.png/x" creates a directory called
    // folder.png, which the next case then asks for as a picture. The 33 bytes of
    // "header-only.png" are the signature's 8 and the header chunk's 25, so it ends just before
    // any pixel data.
    const Case cases[] = {
        {"missing.png", std::nullopt, "not found"},
        {"folder.png/x", std::vector<std::uint8_t>{}, "empty file"},
        {"folder.png", std::nullopt, "not a file"},
        {"empty.png", std::vector<std::uint8_t>{}, "empty file"},
        {"text.png", std::vector<std::uint8_t>(100, 'x'), "not a PNG"},
        {"truncated.png", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2),
         "truncated PNG"},
        {"header-only.png", std::vector<std::uint8_t>(good.begin(), good.begin() + 33),
         "truncated PNG"},
        {"damaged.png", damaged, "damaged PNG"},
        {"huge.png", huge, "outside 1..8192"},
        {"eight-k.png", eightK, "8192x8192 would take 256 MB, over the cap of 16 MB"},
        {"over-cap.png", overCap, "2048x2049 would take 16 MB, over the cap of 16 MB"},
        {"at-cap.png", atCap, "broken PNG"},
        {"../outside.png", std::nullopt, "outside the asset folder"},
        {"/etc/hostname", std::nullopt, "outside the asset folder"},
        {"", std::nullopt, "empty name"},
    };
    for (const Case& c : cases) {
        if (c.bytes)
            folder.write(c.name, *c.bytes);
        // Both requests fall inside one capture. A single line in total then shows that the
        // failure was remembered and not tried and reported again.
        CaptureStderr();
        Texture2D* texture = TextureCache::getInstance().addImage(c.name);
        Texture2D* again = TextureCache::getInstance().addImage(c.name);
        std::string said = GetCapturedStderr();

        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(again, texture) << c.name;
        EXPECT_TRUE(texture->isPlaceholder()) << c.name;
        EXPECT_EQ(texture->getContentSize(), eng::Size(48, 48)) << c.name;
        ASSERT_NE(texture->surface(), nullptr) << c.name;
        // Magenta and black checks, not a transparent hole.
        auto* surface = static_cast<SDL_Surface*>(texture->surface());
        // The checks are sampled 8 pixels apart on the top row, where the colour has to have
        // changed from magenta to black.
        EXPECT_EQ(tamtest::rgbAt(surface, 0, 0), 0xff00ffu) << c.name;
        EXPECT_EQ(tamtest::rgbAt(surface, 8, 0), 0x000000u) << c.name;
        EXPECT_EQ(lineCount(said), 1) << c.name << ": " << said;
        EXPECT_EQ(said.rfind("assets: ", 0), 0u) << said;
        EXPECT_NE(said.find("'" + c.name + "'"), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;
    }
}

TEST(TextureCache, PurgeDropsOnlyWhatNothingHolds) {
    tamtest::AssetFolder folder;
    folder.writePng("kept.png", 2, 2, tamtest::solid(0xffffffffu));
    folder.writePng("dropped.png", 2, 2, tamtest::solid(0xffffffffu));
    TextureCache& cache = TextureCache::getInstance();

    eng::RefPtr<Texture2D> held = cache.addImage("kept.png");
    // The returned pointer isn't kept, so besides the cache only the autorelease pool still refers
    // to this texture, and the first purge must leave it alone.
    cache.addImage("dropped.png");
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 2u) << "still in the autorelease pool: in use this frame";

    eng::AutoreleasePool::current().drain();
    // Taken after the drain, so objects freed by the pool don't count and the purge alone accounts
    // for the drop by one.
    long before = eng::Ref::liveCount();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("kept.png"), held.get());
    EXPECT_EQ(cache.getTextureForKey("dropped.png"), nullptr);
    EXPECT_EQ(eng::Ref::liveCount(), before - 1) << "the dropped texture is freed";

    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(held->getPixelsWide(), 2) << "a holder keeps its texture after the cache lets go";
}

} // namespace
