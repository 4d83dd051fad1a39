/*
 * Covers the name rules that keep asset access inside one folder, and reading through them. The
 * first two tests work on strings alone: which names are accepted, and how a name is resolved
 * beside another file. The last one reads real files from a temporary folder.
 */
#include "AssetFolder.h"

#include "engine/assets/FileSystem.h"

#include <gtest/gtest.h>

namespace {

using eng::FileSystem;

TEST(FileSystem, NameChecks) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The last name carries a zero byte, so it is built with its length of 10. A C string call
    // would see only x.png.
    const Case cases[] = {
        {"hero.png", true},
        {"level1/levelone.plist", true},
        {"a..b.png", true}, // dots inside a name are not a parent step
        {"./x.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../secret.png", false},
        {"level1/../../x.png", false},
        {"level1/..", false},
        {"dir\\x.png", false},
        {std::string("x.png\0.txt", 10), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem::isSafeName(c.name), c.safe) << "name: '" << c.name << "'";
}

TEST(FileSystem, SiblingNamesStayInsideTheFolder) {
    struct Case {
        std::string base, name;
        std::optional<std::string> expected;
    };
    // The name is taken from the folder of the base. One parent step from sheets/ reaches the root
    // and is allowed; a second would leave it, and so would the first from a.plist, which already
    // lies there.
    const Case cases[] = {
        {"levelone.plist", "levelone.png", "levelone.png"},
        {"sheets/a.plist", "a.png", "sheets/a.png"},
        {"sheets/a.plist", "../pictures/a.png", "pictures/a.png"},
        {"a.plist", "../a.png", std::nullopt},
        {"sheets/a.plist", "../../a.png", std::nullopt},
        {"sheets/a.plist", "/tmp/a.png", std::nullopt},
        {"sheets/a.plist", "", std::nullopt},
        {"sheets/a.plist", "x\\a.png", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem::siblingName(c.base, c.name), c.expected) << c.base << " + " << c.name;
}

TEST(FileSystem, ReadsOnlyFilesInsideTheFolder) {
    tamtest::AssetFolder folder;
    folder.write("inside.txt", std::string("hello"));
    folder.write("sub/deep.txt", std::string(""));
    FileSystem& files = FileSystem::getInstance();

    auto inside = files.readFile("inside.txt");
    ASSERT_TRUE(inside);
    EXPECT_EQ(std::string(inside->begin(), inside->end()), "hello");
    EXPECT_TRUE(files.readFile("sub/deep.txt")) << "an empty file is still a file";
    EXPECT_FALSE(files.readFile("missing.txt"));
    EXPECT_FALSE(files.readFile("sub")) << "a folder is not a file";
    // The file has five bytes, one more than the limit, and is refused rather than cut short.
    EXPECT_FALSE(files.readFile("inside.txt", 4)) << "over the byte limit";
    // The same file reached by a path that leaves and re-enters the folder is refused.
    std::string climb = "../" + folder.root().filename().string() + "/inside.txt";
    EXPECT_FALSE(files.fullPathFor(climb));
    // An absolute path is refused even when it points at a file inside the folder.
    EXPECT_FALSE(files.readFile((folder.root() / "inside.txt").string()));
}

} // namespace
