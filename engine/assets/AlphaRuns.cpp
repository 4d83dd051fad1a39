// AlphaRuns: one pass over the alpha bytes; a row's runs are cut, then the short clear and
// solid ones folded into blends.
#include "engine/assets/AlphaRuns.h"

namespace eng {

namespace {

AlphaRuns::Kind kindOf(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    return alpha == 0      ? AlphaRuns::Kind::Skip
           : alpha == 0xff ? AlphaRuns::Kind::Copy
                           : AlphaRuns::Kind::Blend;
}

// Appends `run`, merging it into the last run of the row (from index `first`) of its kind.
void append(std::vector<AlphaRuns::Run>& runs, std::size_t first, AlphaRuns::Run run) {
    if (runs.size() > first && runs.back().kind == run.kind)
        runs.back().end = run.end;
    else
        runs.push_back(run);
}

} // namespace

AlphaRuns AlphaRuns::of(const std::uint32_t* pixels, int pitch, int width, int height) {
    AlphaRuns out;
    if (width <= 0 || height <= 0 || width > 0xffff)
        return out;
    out.opaque_ = true;
    out.rowStart_.reserve((std::size_t)height + 1);
    std::vector<Run> cut; // one row's runs as found
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + (std::size_t)y * pitch;
        cut.clear();
        for (int x = 0; x < width;) {
            const Kind kind = kindOf(row[x]);
            int end = x + 1;
            while (end < width && kindOf(row[end]) == kind)
                ++end;
            cut.push_back({(std::uint16_t)end, kind});
            x = end;
        }
        if (cut.size() != 1 || cut[0].kind != Kind::Copy)
            out.opaque_ = false;
        const std::size_t first = out.runs_.size();
        out.rowStart_.push_back((std::uint32_t)first);
        int start = 0;
        for (Run run : cut) {
            if (run.kind != Kind::Blend && run.end - start < kShortest && cut.size() > 1)
                run.kind = Kind::Blend;
            append(out.runs_, first, run);
            start = run.end;
        }
    }
    out.rowStart_.push_back((std::uint32_t)out.runs_.size());
    return out;
}

} // namespace eng
