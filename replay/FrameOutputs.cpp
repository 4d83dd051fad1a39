/*
 * Scans the lists of requested dumps and screenshots after each frame and writes the entries whose
 * frame number matches. Nothing is marked as done, so afterFrame must see each frame number once.
 * A failed write sets failed_ and the loop carries on with the other outputs; finish turns that
 * flag into the exit status.
 */
#include "replay/FrameOutputs.h"

#include "engine/core/Echo.h"
#include "engine/core/OutputFile.h"
#include "engine/render/Renderer.h"
#include "replay/Dump.h"

#include <algorithm>
#include <cstdio>

namespace platform {

long FrameOutputs::lastFrame() const {
    long last = -1;
    for (const auto* list : {&dumps_, &screenshots_})
        for (const FrameOutput& output : *list)
            last = std::max(last, output.frame);
    return last;
}

// Looks at screenshots only, because a dump reads the node tree and needs no drawn picture.
bool FrameOutputs::wantsFrame(long frame) const {
    return std::any_of(screenshots_.begin(), screenshots_.end(),
                       [&](const FrameOutput& output) { return output.frame == frame; });
}

void FrameOutputs::afterFrame(long frame, eng::Renderer& renderer) {
    for (const FrameOutput& output : dumps_) {
        if (output.frame != frame)
            continue;
        const std::string json = dumpDirector(frame);
        std::string why;
        // A path of "-" sends the dump to stdout; other paths name a file that is written whole.
        const bool toStdout = output.path == "-";
        if (toStdout ? !eng::writeAndFlush(stdout, json, why)
                     : !eng::writeWholeFile(output.path, json, why)) {
            std::fprintf(stderr, "tam-adventure: cannot write the dump %s: %s\n",
                         toStdout ? "to stdout" : eng::echoedPath(output.path).c_str(),
                         why.c_str());
            failed_ = true;
        }
    }
    // The renderer says why in one line of its own.
    for (const FrameOutput& output : screenshots_)
        if (output.frame == frame && !renderer.saveScreenshot(output.path))
            failed_ = true;
}

int FrameOutputs::finish(long framesRun) {
    for (const auto* list : {&dumps_, &screenshots_}) {
        for (const FrameOutput& output : *list) {
            // Frames count from 0, so a run of 10 frames covers 0 to 9 and an output for frame 10
            // is reported here.
            if (output.frame >= framesRun) {
                std::fprintf(stderr,
                             "tam-adventure: %s was not written: the run ended after %ld "
                             "frames, before frame %ld\n",
                             eng::echoedPath(output.path).c_str(), framesRun, output.frame);
                failed_ = true;
            }
        }
    }
    return failed_ ? 1 : 0;
}

} // namespace platform
