// AlphaRuns: each row of a picture cut into runs of pixels that the blender treats alike, so
// that drawing skips a transparent stretch and copies an opaque one without looking at its
// pixels. Made once, when the picture is loaded; a picture's pixels never change afterwards.
//
// A `Skip` run is all transparent and a `Copy` run all opaque; a `Blend` run may hold anything
// (blending a transparent pixel leaves the target as it was, and an opaque one copies it, so a
// short stretch of either is folded into the blend around it rather than cut out).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

class AlphaRuns {
public:
    enum class Kind : std::uint8_t { Skip, Copy, Blend };
    struct Run {
        std::uint16_t end; // one past the run's last column; it starts where the one before ended
        Kind kind;
    };
    // Stretches of transparent or opaque pixels shorter than this are blended with their
    // neighbours: blending a pixel costs less than a tenth of starting a run.
    static constexpr int kShortest = 16;

    AlphaRuns() = default;
    // `pitch` in pixels; widths up to 65,535 (pictures are capped far below).
    static AlphaRuns of(const std::uint32_t* pixels, int pitch, int width, int height);

    bool empty() const { return rowStart_.empty(); }
    int height() const { return empty() ? 0 : (int)rowStart_.size() - 1; }
    // The runs of row y (0 <= y < height()), left to right, covering the whole width.
    std::span<const Run> row(int y) const {
        return {runs_.data() + rowStart_[(std::size_t)y],
                runs_.data() + rowStart_[(std::size_t)y + 1]};
    }
    // Every pixel is opaque.
    bool opaque() const { return opaque_; }

private:
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowStart_; // index in runs_ of each row's first run, and the end
    bool opaque_ = false;
};

} // namespace eng
