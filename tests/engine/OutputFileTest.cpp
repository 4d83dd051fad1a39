// OutputFile: a file is the new content or as it was, a link keeps pointing at it, and nothing
// is left beside it under another name.
#include "engine/core/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Folder {
    Folder() : path(fs::temp_directory_path() / ("tam-output-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    // The folder's names, so that a stray temporary file shows.
    std::string names() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(path))
            all += entry.path().filename().string() + " ";
        return all;
    }
    fs::path path;
};

TEST(OutputFile, WholeFilesReplaceTheirTargetAndFollowLinks) {
    Folder folder;
    const fs::path target = folder.path / "out.txt";
    std::ofstream(target) << "old";
    chmod(target.c_str(), 0640);
    fs::create_symlink(target, folder.path / "link.txt");
    std::string why;
    ASSERT_TRUE(eng::writeWholeFile((folder.path / "new.txt").string(), "fresh", why)) << why;
    ASSERT_TRUE(eng::writeWholeFile((folder.path / "link.txt").string(), "through", why)) << why;
    EXPECT_EQ(read(target), "through");
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.txt"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(read(folder.path / "new.txt"), "fresh");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 3)
        << folder.names();
    // A folder in the way, and a folder that is not there, say why and leave nothing.
    EXPECT_FALSE(eng::writeWholeFile(folder.path.string(), "x", why));
    EXPECT_EQ(why, "Is a directory");
    EXPECT_FALSE(eng::writeWholeFile((folder.path / "no/x.txt").string(), "x", why));
    EXPECT_EQ(why, "No such file or directory");
    // A device is written in place.
    EXPECT_FALSE(eng::writeWholeFile("/dev/full", "x", why));
    EXPECT_EQ(why, "No space left on device");
    EXPECT_TRUE(eng::writeWholeFile("/dev/null", "x", why)) << why;
}

TEST(OutputFile, AFileNotPlacedLeavesTheTargetAsItWas) {
    Folder folder;
    const fs::path target = folder.path / "rec.txt";
    std::ofstream(target) << "old recording\n";
    std::string why;
    {
        eng::OutputFile file;
        ASSERT_TRUE(file.open(target.string(), why)) << why;
        ASSERT_TRUE(file.append("new\n", why)) << why;
        EXPECT_EQ(read(target), "old recording\n");
        ASSERT_TRUE(file.close(false, why)) << why;
    }
    EXPECT_EQ(read(target), "old recording\n");
    EXPECT_EQ(folder.names(), "rec.txt ");
    {
        eng::OutputFile file;
        ASSERT_TRUE(file.open(target.string(), why)) << why;
        ASSERT_TRUE(file.append("header\n", why)) << why;
        ASSERT_TRUE(file.place(why)) << why;
        EXPECT_EQ(read(target), "header\n");
        // Placed, it goes on under its name.
        ASSERT_TRUE(file.append("line\n", why)) << why;
    }
    EXPECT_EQ(read(target), "header\nline\n");
    EXPECT_EQ(folder.names(), "rec.txt ");
}

} // namespace
