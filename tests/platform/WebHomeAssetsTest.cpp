// The web page packs the home screen's files with the game and loads the rest after the home
// screen is up (cmake/WebHomeAssets.txt): the home screen must run on that list alone.
#include "Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(WebHomeAssets, TheHomeScreenNeedsNoOtherFile) {
    const std::string dir = proctest::freshDir("web-home-assets");
    std::ifstream list(std::string(TAM_SOURCE_DIR) + "/cmake/WebHomeAssets.txt");
    int listed = 0;
    for (std::string name; std::getline(list, name);) {
        if (name.empty() || name[0] == '#')
            continue;
        fs::copy_file(fs::path(TAM_ASSET_DIR) / name, fs::path(dir) / name);
        ++listed;
    }
    ASSERT_GT(listed, 0);
    // The home screen as the page first shows it; any file it lacks is said on stderr.
    const auto r = proctest::run({TAM_EXECUTABLE, "--headless", "--assets", dir, "--frames", "120",
                                  "--screenshot", "119:" + dir + "/home.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The sounds come with the levels: the page opens the sound output only once they are in.
    std::string pictures;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        if (line.find("cannot load sound") == std::string::npos &&
            line.find("cannot load music") == std::string::npos)
            pictures += line + "\n";
    EXPECT_EQ(pictures, "") << "the home screen loads a file the first package does not hold";
    fs::remove_all(dir);
}

} // namespace
