// FrameOutputs: the dumps and screenshots asked for on the command line, written after the
// frame they name has run (and been drawn), in either host.
//
// A file that cannot be written, or a frame the run never reached, is said on stderr; the run
// then ends with status 1 so that a script waiting for the file does not take silence for
// success.
#pragma once

#include "replay/Values.h"

#include <vector>

namespace eng {
class Renderer;
}

namespace platform {

class FrameOutputs {
public:
    FrameOutputs(std::vector<FrameOutput> dumps, std::vector<FrameOutput> screenshots)
        : dumps_(std::move(dumps)), screenshots_(std::move(screenshots)) {}

    bool wantsScreenshots() const { return !screenshots_.empty(); }
    // A screenshot is due after this frame.
    bool wantsFrame(long frame) const;
    // The last frame any output names, or -1.
    long lastFrame() const;
    // Writes what frame `frame` owes; `renderer` drew it.
    void afterFrame(long frame, eng::Renderer& renderer);
    // 0, or 1 when something was not written (already reported).
    int finish(long framesRun);

private:
    std::vector<FrameOutput> dumps_;
    std::vector<FrameOutput> screenshots_;
    bool failed_ = false;
};

} // namespace platform
