// The sheet packer as the build runs it: the same frames give the same bytes whatever order
// they come in, and a frame that cannot be read fails the job instead of leaving a hole.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h> // getpid: a scratch folder of our own
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = fs::path(TAM_ASSET_DIR).parent_path();

int pack(const fs::path& png, const fs::path& plist, const std::vector<fs::path>& frames) {
    std::string command = std::string(1, '\'') + (kBuild / "tools/tam-assetc").string() +
                          "' pack '" + png.string() + "' '" + plist.string() + "'";
    for (const fs::path& frame : frames)
        command += " '" + frame.string() + "'";
    return std::system((command + " 2>/dev/null").c_str());
}

} // namespace

TEST(Packer, SameFramesInAnyOrderGiveTheBuiltBytes) {
    if (!fs::exists(kBuild / "tools/tam-assetc"))
        GTEST_SKIP() << "the asset compiler is not part of this build";
    std::vector<std::string> problems;
    std::vector<fs::path> frames;
    for (const auto& entry :
         assettest::readManifests(fs::path(TAM_SOURCE_DIR) / "assets/manifest", problems)) {
        if (entry.sheet == "levelone.plist")
            frames.push_back(kBuild / "asset_work" / entry.name);
    }
    ASSERT_GT(frames.size(), 2u);
    fs::path out = fs::temp_directory_path() / ("tam-packer-" + std::to_string(::getpid()));
    fs::create_directories(out);

    std::vector<fs::path> reversed(frames.rbegin(), frames.rend());
    ASSERT_EQ(pack(out / "levelone.png", out / "levelone.plist", reversed), 0);
    EXPECT_EQ(assettest::readText(out / "levelone.png"),
              assettest::readText(fs::path(TAM_ASSET_DIR) / "levelone.png"));
    EXPECT_EQ(assettest::readText(out / "levelone.plist"),
              assettest::readText(fs::path(TAM_ASSET_DIR) / "levelone.plist"));

    fs::remove(out / "levelone.plist");
    frames.push_back(out / "nothere.png");
    EXPECT_NE(pack(out / "levelone.png", out / "levelone.plist", frames), 0);
    EXPECT_FALSE(fs::exists(out / "levelone.plist"));
    fs::remove_all(out);
}
