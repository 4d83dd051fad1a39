// Runs the real program as a child process for the robustness tests: extra environment
// (sanitizer options), stderr kept, a time limit, and a check of what sanitizers print.
#pragma once

#include <string>
#include <vector>

namespace robust {

struct ChildResult {
    int status = -1; // exit status; 128 + signal when killed by one; -1 after the time limit
    std::string err; // all of stderr
};

// `args` follow the executable; TAM_EXECUTABLE runs headless on the built assets.
ChildResult runGame(const std::vector<std::string>& args, double seconds = 60);
ChildResult runProgram(const std::string& program, const std::vector<std::string>& args,
                       double seconds = 60);

// The first line of a sanitizer report or runtime error in `err`, or empty.
std::string sanitizerReport(const std::string& err);

std::string readText(const std::string& path);
// An empty folder of its own under the temporary folder.
std::string scratchFolder(const std::string& name);

} // namespace robust
