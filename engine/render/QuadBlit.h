// QuadBlit: one quad's pixels, from a picture into a 32-bit frame, by our own blender (Blend.h):
// at its natural size through the picture's AlphaRuns, scaled or mirrored by the nearest pixel
// at each target pixel's centre. No SDL here: the renderer hands over plain pixel rows.
#pragma once

#include "engine/assets/AlphaRuns.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace eng {

struct PixelRect {
    int x, y, w, h;
};

struct BlitPicture {
    const std::uint32_t* pixels;
    int pitch;             // in pixels
    const AlphaRuns* runs; // null when unknown
    bool opaque;           // no pixel is translucent
};

struct BlitFrame {
    std::uint32_t* pixels;
    int pitch; // in pixels
};

class QuadBlitter {
public:
    // `from` lies inside the picture; `to` is where all of it would land in the frame, `visible`
    // the part of `to` to paint (inside the frame). A mirrored quad has its flip set.
    void blit(const BlitPicture& picture, const PixelRect& from, BlitFrame frame,
              const PixelRect& to, const PixelRect& visible, bool flipX, bool flipY, Color3B tint,
              std::uint8_t alpha);

private:
    std::vector<int> columns_;       // the source column of each visible target column
    std::vector<std::uint32_t> row_; // one sampled source row
};

} // namespace eng
