// AssetFiles: what the asset tests read: the manifests, the asset names in the game's code, and
// the size of a built PNG.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace assettest {

struct ManifestEntry {
    std::string name;
    int width = 0;
    int height = 0;
    std::string sheet; // "-" single picture, "font", or the plist name
    std::string where; // "level1.txt:12", for failure messages
};

// Every line of every assets/manifest/*.txt, in file order; malformed lines are reported in
// `problems`.
std::vector<ManifestEntry> readManifests(const std::filesystem::path& folder,
                                         std::vector<std::string>& problems);

// The string literals ending in .png, .plist or .ttf in the .cpp and .h files below `folder`.
std::set<std::string> assetLiterals(const std::filesystem::path& folder);

// Width and height from a PNG's header, or nullopt when the file is no PNG.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file);

// The whole file as text ("" when unreadable).
std::string readText(const std::filesystem::path& file);

} // namespace assettest
