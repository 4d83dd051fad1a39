/*
 * Writes director dumps and screenshots at chosen frame numbers and turns any recorded failure
 * into the exit status. afterFrame serves the entries of one frame, and a failed one does not stop
 * those after it. failed_ is never cleared here, so finish, called once the run is over, still
 * sees a failure from an early frame.
 */
#include "platform/FrameOutputs.h"

#include "engine/render/Renderer.h"
#include "platform/Dump.h"

#include <algorithm>
#include <cstdio>

namespace platform {

// The highest frame in either list, or -1 when both are empty.
long FrameOutputs::lastFrame() const {
    long last = -1;
    for (const auto* list : {&dumps_, &screenshots_})
        for (const FrameOutput& output : *list)
            last = std::max(last, output.frame);
    return last;
}

// Looks at screenshots only: a frame that has just a dump gives false.
bool FrameOutputs::wantsFrame(long frame) const {
    return std::any_of(screenshots_.begin(), screenshots_.end(),
                       [&](const FrameOutput& output) { return output.frame == frame; });
}

void FrameOutputs::afterFrame(long frame, eng::Renderer& renderer) {
    for (const FrameOutput& output : dumps_) {
        if (output.frame != frame)
            continue;
        const std::string json = dumpDirector(frame);
        if (output.path == "-") {
            std::fwrite(json.data(), 1, json.size(), stdout);
            std::fflush(stdout);
            continue;
        }
        std::FILE* file = std::fopen(output.path.c_str(), "wb");
        const bool written = file && std::fwrite(json.data(), 1, json.size(), file) == json.size();
        // fclose writes out what is still buffered, so a full disk may show only here, after
        // fwrite has reported every byte.
        if (file && std::fclose(file) != 0)
            failed_ = true;
        if (!written) {
            std::fprintf(stderr, "tam-adventure: cannot write the dump '%s'\n",
                         output.path.c_str());
            failed_ = true;
        }
    }
    for (const FrameOutput& output : screenshots_) {
        if (output.frame == frame && !renderer.saveScreenshot(output.path)) {
            std::fprintf(stderr, "tam-adventure: cannot write the screenshot '%s'\n",
                         output.path.c_str());
            failed_ = true;
        }
    }
}

int FrameOutputs::finish(long framesRun) {
    for (const auto* list : {&dumps_, &screenshots_}) {
        for (const FrameOutput& output : *list) {
            // With framesRun at 10, an output for frame 9 has had its turn and one for frame 10 is
            // reported.
            if (output.frame >= framesRun) {
                std::fprintf(stderr,
                             "tam-adventure: '%s' was not written: the run ended after %ld "
                             "frames, before frame %ld\n",
                             output.path.c_str(), framesRun, output.frame);
                failed_ = true;
            }
        }
    }
    return failed_ ? 1 : 0;
}

} // namespace platform
