/*
 * Feeds XML text built in memory to eng::parseSpriteSheet and checks the SheetData and the reason
 * it fills in. Failure has two levels. A document that cannot be read as a sheet makes the call
 * return false with a reason and no frames, while a single bad frame is left out, adds one message
 * to problems and leaves the result true. The tests are mostly tables of cases, and a case starts
 * with a fresh SheetData so that nothing carries over.
 */
#include "engine/assets/SpriteSheet.h"

#include <gtest/gtest.h>

namespace {

using eng::Rect;
using eng::SheetData;
using eng::Size;
using eng::Vec2;

// Puts the frames and metadata into a complete document. Without metadata the dictionary is
// present but empty, which the parser accepts.
std::string sheet(const std::string& frames, const std::string& metadata = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// Builds a format 2 frame entry. extra is raw XML placed inside the frame's own dictionary, so a
// case can add an offset, a sourceSize or a sourceColorRect.
std::string formatTwo(const std::string& name, const std::string& frame,
                      const std::string& extra = "") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
           "</string><key>rotated</key><false/>" + extra + "</dict>";
}

TEST(SpriteSheet, ReadsThePackersFormat) {
    std::string xml = sheet(
        formatTwo("hero1.png", "{{2,2},{64,80}}",
                  "<key>offset</key><string>{0,0}</string><key>sourceColorRect</key>"
                  "<string>{{0,0},{64,80}}</string><key>sourceSize</key><string>{64,80}</string>") +
            formatTwo("bullet.png", "{{70, 2}, {8, 20}}"),
        "<key>format</key><integer>2</integer><key>size</key><string>{1024,1024}</string>"
        "<key>textureFileName</key><string>levelone.png</string>");
    SheetData data;
    std::string whyNot;
    ASSERT_TRUE(eng::parseSpriteSheet(xml, data, whyNot)) << whyNot;
    EXPECT_TRUE(data.problems.empty());
    ASSERT_EQ(data.frames.size(), 2u);
    // The frames come out in the order of the document, which the checks by index rely on.
    EXPECT_EQ(data.frames[0].name, "hero1.png");
    EXPECT_EQ(data.frames[0].rect, Rect(2, 2, 64, 80));
    EXPECT_EQ(data.frames[0].sourceSize, Size(64, 80));
    // The entry was written with spaces after its commas, {{70, 2}, {8, 20}}, and must read the
    // same as one without.
    EXPECT_EQ(data.frames[1].rect, Rect(70, 2, 8, 20));
    EXPECT_EQ(data.frames[1].sourceSize, Size(8, 20)) << "no sourceSize: the rect's own size";
    EXPECT_EQ(data.textureFileName, "levelone.png");
    // The sheet size is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(data.size);
    EXPECT_EQ(*data.size, Size(1024, 1024));
}

// The formats spell the same facts with different keys, and all must end in the same three fields:
// rect, offset and sourceSize.
TEST(SpriteSheet, TrimmedFramesInEveryFormat) {
    struct Case {
        const char* label;
        std::string frame;
        Rect rect;
        Vec2 offset;
        Size source;
    };
    // These sheets carry no format number in their metadata, so the parser has to go by the keys
    // of the frame itself. In the format 0 case an originalHeight of -12 must come out as 12.
    const Case cases[] = {
        {"format 2 with offset",
         formatTwo("f", "{{10,20},{30,40}}",
                   "<key>offset</key><string>{3,-4}</string>"
                   "<key>sourceSize</key><string>{50,60}</string>"),
         Rect(10, 20, 30, 40), Vec2(3, -4), Size(50, 60)},
        {"format 2, offset from sourceColorRect",
         // trimmed 30x40 at (16,4) in 50x60: centre (31,24) vs (25,30) -> (+6, +6) y up
         formatTwo("f", "{{10,20},{30,40}}",
                   "<key>sourceColorRect</key><string>{{16,4},{30,40}}</string>"
                   "<key>sourceSize</key><string>{50,60}</string>"),
         Rect(10, 20, 30, 40), Vec2(6, 6), Size(50, 60)},
        {"format 3",
         "<key>f</key><dict><key>textureRect</key><string>{{1,2},{3,4}}</string>"
         "<key>spriteOffset</key><string>{0.5,-1}</string><key>spriteSourceSize</key>"
         "<string>{5,6}</string><key>textureRotated</key><false/>"
         "<key>aliases</key><array/></dict>",
         Rect(1, 2, 3, 4), Vec2(0.5f, -1), Size(5, 6)},
        {"format 0",
         "<key>f</key><dict><key>x</key><integer>7</integer><key>y</key><integer>8</integer>"
         "<key>width</key><integer>9</integer><key>height</key><integer>10</integer>"
         "<key>offsetX</key><real>1</real><key>offsetY</key><real>2</real>"
         "<key>originalWidth</key><integer>11</integer><key>originalHeight</key>"
         "<integer>-12</integer></dict>",
         Rect(7, 8, 9, 10), Vec2(1, 2), Size(11, 12)},
    };
    for (const Case& c : cases) {
        SheetData data;
        std::string whyNot;
        ASSERT_TRUE(eng::parseSpriteSheet(sheet(c.frame), data, whyNot)) << c.label << whyNot;
        // A skipped frame would show up here as a count of 0, so the message prints the first
        // problem, after checking that there is one to index.
        ASSERT_EQ(data.frames.size(), 1u)
            << c.label << ": " << (data.problems.empty() ? "" : data.problems[0]);
        EXPECT_EQ(data.frames[0].rect, c.rect) << c.label;
        EXPECT_EQ(data.frames[0].offset, c.offset) << c.label;
        EXPECT_EQ(data.frames[0].sourceSize, c.source) << c.label;
    }
}

TEST(SpriteSheet, DocumentsThatAreNoSheet) {
    struct Case {
        const char* label;
        std::string xml;
        const char* reason;
    };
    std::string deep;
    // Wraps the text in one more array per turn, giving 100 levels. The result is well formed and
    // its root is no dictionary either, yet the reason given must be the nesting.
    for (int i = 0; i < 100; ++i)
        deep = "<array>" + deep + "</array>";
    // A malformed integer such as 1x rejects the whole document, whereas a malformed rectangle
    // string, tested further down, costs only its own frame.
    const Case cases[] = {
        {"empty", "", "not XML"},
        {"not XML", "this is { not xml", "not XML"},
        {"unclosed", "<plist><dict><key>frames</key><dict>", "not XML"},
        {"wrong root", "<html><dict/></html>", "not <plist>"},
        {"empty plist", "<plist></plist>", "empty"},
        {"root not a dict", "<plist><array/></plist>", "root is not a dictionary"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no 'frames'"},
        {"frames not a dict", "<plist><dict><key>frames</key><array/></dict></plist>",
         "'frames' is not a dictionary"},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>", "no value"},
        {"bad number", sheet("<key>f</key><dict><key>x</key><integer>1x</integer></dict>"),
         "bad number"},
        {"unknown element", "<plist><dict><key>frames</key><blob/></dict></plist>", "unknown"},
        {"nested too deep", "<plist>" + deep + "</plist>", "nested"},
    };
    for (const Case& c : cases) {
        SheetData data;
        std::string whyNot;
        EXPECT_FALSE(eng::parseSpriteSheet(c.xml, data, whyNot)) << c.label;
        EXPECT_NE(whyNot.find(c.reason), std::string::npos) << c.label << ": " << whyNot;
        // A failed parse hands over no frames, so a caller cannot pick up half a sheet.
        EXPECT_TRUE(data.frames.empty()) << c.label;
    }
}

TEST(SpriteSheet, BrokenFramesAreSkippedAndTheRestKept) {
    struct Case {
        std::string frame;
        const char* reason;
    };
    // Several rows differ only in how far the value gets. nan is refused as a bad rectangle, while
    // 1e9 is read as a number and then refused for its size. A sourceSize of {2,4} fails against
    // the 3x4 rect because 2 is less than 3. A negative position and a negative width give
    // different reasons.
    const Case cases[] = {
        {formatTwo("bad", "{{1,2},{3}}"), "bad rectangle"},
        {formatTwo("bad", "{{1,2},{3,4}"), "bad rectangle"},
        {formatTwo("bad", "{{a,b},{c,d}}"), "bad rectangle"},
        {formatTwo("bad", "{{1,2},{nan,4}}"), "bad rectangle"},
        {formatTwo("bad", "{{-1,2},{3,4}}"), "negative"},
        {formatTwo("bad", "{{1,2},{0,4}}"), "no area"},
        {formatTwo("bad", "{{1,2},{-3,4}}"), "no area"},
        {formatTwo("bad", "{{1,2},{100000,4}}"), "larger than any texture"},
        {formatTwo("bad", "{{1,2},{3,4}}", "<key>sourceSize</key><string>{2,4}</string>"),
         "smaller than the rectangle"},
        {formatTwo("bad", "{{1,2},{3,4}}", "<key>sourceSize</key><string>{1e9,4}</string>"),
         "larger than any texture"},
        {formatTwo("bad", "{{1,2},{3,4}}", "<key>offset</key><string>{1}</string>"), "bad offset"},
        {"<key>bad</key><dict><key>frame</key><string>{{1,2},{3,4}}</string>"
         "<key>rotated</key><true/></dict>",
         "rotated"},
        {"<key>bad</key><dict><key>textureRect</key><string>{{1,2},{3,4}}</string>"
         "<key>textureRotated</key><true/></dict>",
         "rotated"},
        {"<key>bad</key><string>{{1,2},{3,4}}</string>", "not a dictionary"},
        {"<key>bad</key><dict><key>size</key><string>{3,4}</string></dict>", "no frame rectangle"},
        {"<key>bad</key><dict><key>frame</key><integer>4</integer></dict>", "bad rectangle"},
    };
    for (const Case& c : cases) {
        SheetData data;
        std::string whyNot;
        // The good frame comes first and the broken one after it, so exactly one frame and one
        // problem must remain whatever the kind of damage.
        ASSERT_TRUE(eng::parseSpriteSheet(sheet(formatTwo("good", "{{0,0},{1,1}}") + c.frame), data,
                                          whyNot))
            << c.frame << ": " << whyNot;
        ASSERT_EQ(data.frames.size(), 1u) << c.frame;
        EXPECT_EQ(data.frames[0].name, "good");
        ASSERT_EQ(data.problems.size(), 1u) << c.frame;
        // A problem has to quote the frame's name, so that the entry can be found in a large
        // sheet.
        EXPECT_NE(data.problems[0].find("'bad'"), std::string::npos) << data.problems[0];
        EXPECT_NE(data.problems[0].find(c.reason), std::string::npos)
            << c.frame << ": " << data.problems[0];
    }
}

} // namespace
