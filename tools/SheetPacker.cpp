// SheetPacker: shelf packing over power-of-two widths.
#include "SheetPacker.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace assetc {

namespace {

// A power of two is kept as it is: 100 gives 128, and 128 gives 128.
int nextPowerOfTwo(int value) {
    int side = 1;
    while (side < value)
        side *= 2;
    return side;
}

// Packs into rows no wider than `width`; the used height, or nullopt when a frame is too wide.
std::optional<int> shelfPack(const std::vector<PackInput>& frames, int width,
                             std::vector<PackedFrame>& placed) {
    // The caller reuses this vector for every width, so places from the last try must go.
    placed.clear();
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (const PackInput& frame : frames) {
        if (kPadding + frame.width + kPadding > width)
            return std::nullopt;
        // In a width of 64, a frame 30 wide at x 2 moves x to 34; a second one would need 34 + 30
        // + 2 = 66, so it starts a new row.
        if (x + frame.width + kPadding > width) {
            y += rowHeight + kPadding;
            x = kPadding;
            rowHeight = 0;
        }
        placed.push_back({frame.name, x, y, frame.width, frame.height});
        x += frame.width + kPadding;
        rowHeight = std::max(rowHeight, frame.height);
    }
    return y + rowHeight + kPadding;
}

} // namespace

std::optional<PackedSheet> packSheet(std::vector<PackInput> frames) {
    std::set<std::string> names;
    for (const PackInput& frame : frames) {
        // insert reports false for a name already in the set.
        if (frame.width <= 0 || frame.height <= 0 || !names.insert(frame.name).second)
            return std::nullopt;
    }
    std::sort(frames.begin(), frames.end(), [](const PackInput& a, const PackInput& b) {
        // Swapping a and b for height and width sorts those downwards, while names go upwards.
        // Unique names leave no ties, so input order cannot matter.
        return std::tie(b.height, b.width, a.name) < std::tie(a.height, a.width, b.name);
    });

    std::optional<PackedSheet> best;
    std::vector<PackedFrame> placed;
    for (int width = 16; width <= kMaxTextureSide; width *= 2) {
        std::optional<int> used = shelfPack(frames, width, placed);
        if (!used)
            continue;
        int height = nextPowerOfTwo(*used);
        if (height > kMaxTextureSide)
            continue;
        // Smallest area first; between equals the squarer texture.
        auto key = [](int w, int h) { return std::make_tuple((long)w * h, std::max(w, h)); };
        // 32x512 and 128x128 have equal areas, and the second wins with the shorter longest side.
        // On a full tie the narrower width, tried first, stays.
        if (!best || key(width, height) < key(best->width, best->height))
            best = PackedSheet{width, height, placed};
    }
    if (best) {
        std::sort(best->frames.begin(), best->frames.end(),
                  [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    }
    return best;
}

} // namespace assetc
