/*
 * Loads sprite sheets through SpriteFrameCache and checks the frames, the textures behind them and
 * the messages printed on stderr. A test first makes an AssetFolder, writes plist text and PNG
 * pictures into it, and then calls the cache. Frames and textures live in two shared caches
 * reached through getInstance, and a frame holds on to its texture, which decides the order in
 * which the two can be purged. The frame and texture counts are absolute, so a test needs caches
 * that hold nothing from the test before it.
 */
#include "AssetFolder.h"

#include "engine/assets/Animation.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using eng::Rect;
using eng::Size;
using eng::SpriteFrame;
using eng::SpriteFrameCache;
using eng::TextureCache;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Gives one key and dict pair for the sheet's frames dictionary. An empty sourceSize leaves the
// key out altogether, so the frame takes the size of its rect. The strings are pasted in
// unescaped, so a name containing & or < would break the XML.
std::string frameEntry(const std::string& name, const std::string& rect,
                       const std::string& sourceSize = "") {
    std::string entry = "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
                        "</string><key>offset</key><string>{0,0}</string>"
                        "<key>rotated</key><false/>";
    if (!sourceSize.empty())
        entry += "<key>sourceSize</key><string>" + sourceSize + "</string>";
    return entry + "</dict>";
}

// Wraps the entries in a format 2 sheet. textureFile is written as given and is looked up beside
// the sheet: "sheet.png" in level/sheet.plist becomes the texture key level/sheet.png.
std::string plist(const std::string& frames, const std::string& textureFile) {
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>" +
           textureFile + "</string></dict></dict></plist>";
}

// Counts line ends, so a message is counted only once its newline has been printed.
int lines(const std::string& text) {
    return (int)std::count(text.begin(), text.end(), '\n');
}

TEST(SpriteFrameCache, LoadsASheetWithItsTextureBesideIt) {
    tamtest::AssetFolder folder;
    folder.writePng("level/sheet.png", 64, 32, tamtest::solid(0xff123456u));
    // off.png covers x from 60 to 70 on a texture 64 wide, so it alone is dropped. bullet.png ends
    // at x 24 and y 8 and fits.
    folder.write("level/sheet.plist", plist(frameEntry("hero1.png", "{{0,0},{20,30}}", "{24,32}") +
                                                frameEntry("bullet.png", "{{20,0},{4,8}}") +
                                                frameEntry("off.png", "{{60,0},{10,10}}"),
                                            "sheet.png"));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();

    CaptureStderr();
    // A skipped frame costs a message, not the result: the call still returns true.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("level/sheet.plist"));
    // Fetching the text also ends the capture, so it is read once and kept for the checks below.
    std::string said = GetCapturedStderr();
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_NE(said.find("'off.png' skipped: rectangle outside the 64x32 texture"),
              std::string::npos)
        << said;

    EXPECT_EQ(cache.getFrameCount(), 2u);
    SpriteFrame* hero = cache.getSpriteFrameByName("hero1.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getRect(), Rect(0, 0, 20, 30));
    // The original size comes from sourceSize, 24x32, and not from the 20x30 rect.
    EXPECT_EQ(hero->getOriginalSize(), Size(24, 32));
    EXPECT_EQ(hero->getTexture(), TextureCache::getInstance().getTextureForKey("level/sheet.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("bullet.png")->getTexture(), hero->getTexture());
}

TEST(SpriteFrameCache, UnusableSheetsAndTextures) {
    struct Case {
        const char* label;
        std::string plistName;
        std::optional<std::string> contents; // nullopt: no file
        const char* said;
        std::size_t frames; // frames added, showing the placeholder
    };
    // The sourceSize of a.png, 40x50, differs from its 20x30 rect, so the size check below can
    // tell which of the two a placeholder frame reports.
    const std::string twoFrames =
        frameEntry("a.png", "{{0,0},{20,30}}", "{40,50}") + frameEntry("b.png", "{{0,0},{2,3}}");
    const Case cases[] = {
        {"missing sheet", "nosheet.plist", std::nullopt,
         "cannot read sheet 'nosheet.plist': not found", 0},
        {"sheet outside", "../x.plist", std::nullopt, "name outside the asset folder", 0},
        {"not XML", "junk.plist", "\x89PNG garbage", "cannot use sheet 'junk.plist': not XML", 0},
        {"missing texture", "lost.plist", plist(twoFrames, "lost.png"),
         "cannot read picture 'lost.png': not found", 2},
        {"texture outside", "sneaky.plist", plist(twoFrames, "../../etc/passwd"),
         "texture '../../etc/passwd' is outside the asset folder", 2},
    };
    for (const Case& c : cases) {
        tamtest::AssetFolder folder;
        if (c.contents)
            folder.write(c.plistName, *c.contents);
        SpriteFrameCache& cache = SpriteFrameCache::getInstance();
        CaptureStderr();
        // False does not mean that nothing was added: with an unusable texture the call fails and
        // yet leaves two frames behind.
        EXPECT_FALSE(cache.addSpriteFramesWithFile(c.plistName)) << c.label;
        std::string said = GetCapturedStderr();
        EXPECT_EQ(lines(said), 1) << c.label << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.label << ": " << said;
        // Stops the test on a wrong count, since the lookup of a.png below makes sense only when
        // frames were added.
        ASSERT_EQ(cache.getFrameCount(), c.frames) << c.label;
        if (c.frames) {
            // Still the size the game expects, so collisions behave.
            SpriteFrame* a = cache.getSpriteFrameByName("a.png");
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->getTexture()->isPlaceholder()) << c.label;
            EXPECT_EQ(a->getOriginalSize(), Size(40, 50)) << c.label;
        }
    }
}

TEST(SpriteFrameCache, UnknownFrameGivesOnePlaceholder) {
    tamtest::AssetFolder folder;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    CaptureStderr();
    // The plain lookup gives null for an unknown name. This call and the two placeholder requests
    // after it may print one line between them.
    EXPECT_EQ(cache.getSpriteFrameByName("ghost.png"), nullptr);
    SpriteFrame* first = cache.getSpriteFrameOrPlaceholder("ghost.png");
    SpriteFrame* second = cache.getSpriteFrameOrPlaceholder("ghost.png");
    std::string said = GetCapturedStderr();
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_NE(said.find("'ghost.png'"), std::string::npos);
    ASSERT_NE(first, nullptr);
    // Asking again for the same unknown name returns the same frame object, not a second
    // placeholder.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->getTexture()->isPlaceholder());
    // No sheet gave a size for this name, so the frame is 48x48, the size of the placeholder
    // texture itself.
    EXPECT_EQ(first->getOriginalSize(), Size(48, 48));

    eng::Animation* animation = eng::Animation::create();
    animation->addSpriteFrameWithName("ghost.png");
    // A name not asked for before, so both a known placeholder and a new one are added to the
    // animation.
    animation->addSpriteFrameWithName("ghost2.png");
    EXPECT_EQ(animation->getFrames().size(), 2u) << "an animation keeps its frame count";
}

TEST(SpriteFrameCache, LaterSheetReplacesAFrameOfTheSameName) {
    tamtest::AssetFolder folder;
    folder.writePng("one.png", 32, 32, tamtest::solid(0xffff0000u));
    folder.writePng("two.png", 32, 32, tamtest::solid(0xff00ff00u));
    // The two sheets give hero1.png different sizes, 10x10 and 12x12, so the rect shows which
    // sheet a frame came from.
    folder.write("one.plist", plist(frameEntry("hero1.png", "{{0,0},{10,10}}"), "one.png"));
    folder.write("two.plist", plist(frameEntry("hero1.png", "{{0,0},{12,12}}"), "two.png"));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("one.plist"));
    // The RefPtr owns a reference across the second load. With a bare pointer, replacing the entry
    // could free the frame before its rect is read below.
    eng::RefPtr<SpriteFrame> old = cache.getSpriteFrameByName("hero1.png");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("two.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("hero1.png")->getRect(), Rect(0, 0, 12, 12));
    EXPECT_EQ(old->getRect(), Rect(0, 0, 10, 10)) << "a holder keeps the frame it has";
}

TEST(SpriteFrameCache, PurgeFramesThenTextures) {
    tamtest::AssetFolder folder;
    folder.writePng("s.png", 32, 32, tamtest::solid(0xffffffffu));
    folder.writePng("t.png", 32, 32, tamtest::solid(0xffffffffu));
    folder.write("s.plist", plist(frameEntry("used.png", "{{0,0},{8,8}}") +
                                      frameEntry("unused.png", "{{8,0},{8,8}}"),
                                  "s.png"));
    folder.write("t.plist", plist(frameEntry("other.png", "{{0,0},{8,8}}"), "t.png"));
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    TextureCache& textures = TextureCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("s.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("t.plist"));
    // This reference is what marks the frame as used. It has to be taken before the purge, because
    // being in the cache does not count as use.
    eng::RefPtr<SpriteFrame> used = frames.getSpriteFrameByName("used.png");
    // Releases the references still waiting in the autorelease pool. Without this the new objects
    // would count as in use and the purges would keep them.
    eng::AutoreleasePool::current().drain();

    textures.removeUnusedTextures();
    EXPECT_EQ(textures.getTextureCount(), 2u) << "frames still hold both textures";

    // Drops unused.png and other.png. With other.png goes the last holder of t.png outside the
    // texture cache, so the next texture purge can free it, while s.png stays because the used
    // frame holds it.
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.getFrameCount(), 1u);
    EXPECT_EQ(frames.getSpriteFrameByName("used.png"), used.get());
    textures.removeUnusedTextures();
    EXPECT_EQ(textures.getTextureCount(), 1u);
    EXPECT_NE(textures.getTextureForKey("s.png"), nullptr);
}

} // namespace
