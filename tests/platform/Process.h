// Child processes for the tests that run the real program (and Xvfb): spawn with extra
// environment variables and captured output, wait with a time limit, stop.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace proctest {

struct Spawned {
    pid_t pid = -1;
    std::string outPath, errPath; // captured stdout and stderr
};

// argv[0] is looked up in PATH when it has no slash. `env` entries are "NAME=value" and
// override the test's own environment. Output goes to files in `dir` (empty: discarded).
Spawned spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
              const std::string& dir = "", const std::string& cwd = "");
// The exit status, or nullopt when it did not end within `seconds` (it is still running).
std::optional<int> waitFor(pid_t pid, double seconds);
// SIGTERM, then SIGKILL after a second; reaps it.
void stop(pid_t pid);

struct Result {
    int status = -1; // -1: killed after the time limit
    std::string out, err;
};
// Runs to completion (at most `seconds`) and returns its status and output.
Result run(const std::vector<std::string>& argv, double seconds = 120, const std::string& cwd = "");

std::string readFile(const std::string& path);
// An empty temporary folder of its own for one test.
std::string freshDir(const std::string& name);

} // namespace proctest
