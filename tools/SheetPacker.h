// SheetPacker: places the frames of a sprite sheet on one power-of-two texture.
//
// Shelf packing: frames go tallest first (then widest, then by name) in rows, with `kPadding`
// pixels around every frame and at the texture's edges, so neighbours never bleed into each other
// when the texture is filtered. Of all power-of-two widths the one giving the smallest texture
// wins. The result depends only on the names and sizes, never on the order they are given in.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace assetc {

struct PackInput {
    std::string name;
    int width = 0;
    int height = 0;
};

struct PackedFrame {
    std::string name;
    int x = 0; // texture pixels, origin top left
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PackedSheet {
    int width = 0;                   // a power of two
    int height = 0;                  // a power of two
    std::vector<PackedFrame> frames; // sorted by name
};

constexpr int kPadding = 2;
constexpr int kMaxTextureSide = 4096;

// nullopt when a frame has no area, two frames share a name, or they do not fit in
// kMaxTextureSide squared.
std::optional<PackedSheet> packSheet(std::vector<PackInput> frames);

} // namespace assetc
