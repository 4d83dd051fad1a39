// Golden: a run's node trees at named moments, compared with the ones we shipped
// (tests/data/golden/<route>.txt). Each moment is the dump of that frame, flattened to one line
// per node (indented by depth, keys at their usual values left out) and one line per top-level
// key besides the scene, so that a failure names the moment, the frame and the node.
//
// TAM_GOLDEN_UPDATE=1 (or scripts/golden) writes the files instead of comparing.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// The dump of Dump.h flattened as above; empty when `dump` is not JSON.
std::vector<std::string> flattenDump(const std::string& dump);

class GoldenRun {
public:
    // `route` names the file; `about` is written at its top.
    GoldenRun(std::string route, std::string about);

    // Records the tree of the frame just run (`frame` counts from 0) as moment `name`.
    void capture(const std::string& name, long frame, const std::string& dump);
    // Writes the file when updating; otherwise "" when every moment matches, else what differs
    // first and how to rewrite the file.
    std::string finish() const;

    static bool updating();

private:
    struct Moment {
        std::string name;
        long frame = 0;
        std::vector<std::string> lines;
    };
    std::string path() const;
    bool read(std::vector<Moment>& out, std::string& error) const;
    std::string write() const;

    std::string route_, about_;
    std::vector<Moment> moments_;
};

} // namespace e2e
