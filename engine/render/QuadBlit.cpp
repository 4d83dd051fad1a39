// QuadBlit: which source pixel each target pixel takes, row by row; Blend does the arithmetic.
#include "engine/render/QuadBlit.h"

#include "engine/render/Blend.h"

#include <cstring>

namespace eng {

namespace {

// Nearest pixel, sampled at each target pixel's centre: i -> (2i + 1) * from / (2 * to).
int sample(int i, int count, int fromStart, int fromCount, bool mirrored) {
    if (mirrored)
        i = count - 1 - i;
    return fromStart + (int)((2LL * i + 1) * fromCount / (2LL * count));
}

} // namespace

void QuadBlitter::blit(const BlitPicture& picture, const PixelRect& from, BlitFrame frame,
                       const PixelRect& to, const PixelRect& visible, bool flipX, bool flipY,
                       Color3B tint, std::uint8_t alpha) {
    const int left = visible.x, top = visible.y, width = visible.w, bottom = visible.y + visible.h;
    const int firstColumn = from.x + (left - to.x); // in the picture, for unscaled rows
    if (from.w == to.w && from.h == to.h && !flipX && !flipY) {
        const int firstRow = from.y + top - to.y;
        PixelSpan span{picture.pixels + (std::size_t)firstRow * picture.pitch + firstColumn,
                       picture.pitch,
                       frame.pixels + (std::size_t)top * frame.pitch + left,
                       frame.pitch,
                       width,
                       visible.h,
                       picture.runs,
                       firstColumn,
                       firstRow};
        blendOver(span, tint, alpha, picture.opaque);
        return;
    }
    const bool naturalRows = from.w == to.w && !flipX;
    if (!naturalRows) {
        columns_.resize((std::size_t)width);
        for (int x = left; x < left + width; ++x)
            columns_[(std::size_t)(x - left)] = sample(x - to.x, to.w, from.x, from.w, flipX);
        row_.resize((std::size_t)width);
    }
    // Scaled rows of an opaque, unmodulated picture land as they are sampled: straight into the
    // target, or copied from the row above when they sample the same source row.
    const bool lands = picture.opaque && tint == Color3B::white() && alpha == 255;
    int gathered = -1; // the source row last sampled (into row_, or the target row above)
    for (int y = top; y < bottom; ++y) {
        const int sourceY = sample(y - to.y, to.h, from.y, from.h, flipY);
        const std::uint32_t* sourceRow = picture.pixels + (std::size_t)sourceY * picture.pitch;
        std::uint32_t* line = frame.pixels + (std::size_t)y * frame.pitch + left;
        if (naturalRows) {
            blendOver(
                {sourceRow + firstColumn, 0, line, 0, width, 1, picture.runs, firstColumn, sourceY},
                tint, alpha, picture.opaque);
            continue;
        }
        if (sourceY == gathered && lands) {
            std::memcpy(line, line - frame.pitch, (std::size_t)width * 4);
            continue;
        }
        std::uint32_t* into = lands ? line : row_.data();
        if (sourceY != gathered || lands)
            for (int i = 0; i < width; ++i)
                into[i] = sourceRow[columns_[(std::size_t)i]];
        gathered = sourceY;
        if (!lands)
            blendOver({row_.data(), 0, line, 0, width, 1}, tint, alpha, picture.opaque);
    }
}

} // namespace eng
