/*
 * Starts child programs with posix_spawn and collects their exit status and output. Output goes to
 * files, not pipes, so a child that prints a lot cannot block while nobody reads. A full run makes
 * a fresh folder, spawns into it, polls for the end, stops the child if time runs out, then reads
 * the files before deleting the folder. Waiting reaps the child, so its pid must not be used once
 * a status has come back.
 */
#include "Process.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace proctest {

Spawned spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
              const std::string& dir, const std::string& cwd) {
    // Keyed by name so that each variable appears once: a HOME entry from the caller replaces the
    // inherited one.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        vars[entry.substr(0, entry.find('='))] = entry;
    }
    for (const std::string& entry : env)
        vars[entry.substr(0, entry.find('='))] = entry;
    std::vector<std::string> envStrings;
    for (auto& [name, entry] : vars)
        envStrings.push_back(entry);
    // These hold bare pointers into envStrings and argCopy, so they are filled only once those
    // vectors have stopped growing, and both must live until the spawn call. The null at the end
    // of each marks its length.
    std::vector<char*> envp, args;
    for (auto& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy)
        args.push_back(s.data());
    args.push_back(nullptr);

    Spawned child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (dir.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    } else {
        child.outPath = dir + "/stdout.txt";
        child.errPath = dir + "/stderr.txt";
        posix_spawn_file_actions_addopen(&actions, 1, child.outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, child.errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    // File actions run in the order added, so a relative output folder is resolved before the
    // child changes directory.
    if (!cwd.empty())
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = -1;
    // Success is a return of 0; on failure the pid stays -1, which callers test for.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0)
        child.pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Polls every 10 ms without blocking. The child is checked before the clock, so even a limit of
// zero notices one that has already ended.
std::optional<int> waitFor(pid_t pid, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        // Death by a signal is reported as a shell does: SIGKILL, 9, gives 137.
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // There is no such child to wait for, for instance because it was already reaped; this is
        // -1, not a timeout.
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void stop(pid_t pid) {
    // kill treats 0 and -1 as a whole group of processes, so a pid from a failed spawn must not
    // reach it.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!waitFor(pid, 1.0)) {
        kill(pid, SIGKILL);
        waitFor(pid, 5.0);
    }
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Result run(const std::vector<std::string>& argv, double seconds, const std::string& cwd) {
    const std::string dir =
        freshDir("run-" + std::to_string(getpid()) + "-" + std::to_string(std::rand()));
    Spawned child = spawn(argv, {}, dir, cwd);
    Result result;
    if (child.pid <= 0)
        return result;
    // On a timeout the status keeps its -1, and what the child had written by then is still
    // returned.
    if (auto status = waitFor(child.pid, seconds))
        result.status = *status;
    else
        stop(child.pid);
    result.out = readFile(child.outPath);
    result.err = readFile(child.errPath);
    std::filesystem::remove_all(dir);
    return result;
}

std::string freshDir(const std::string& name) {
    // A unique folder each call: several checkouts run these suites at once on one machine.
    namespace fs = std::filesystem;
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real path afterwards.
    std::string pattern =
        (fs::temp_directory_path() / ("tam-platform-" + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return {};
    // Removed when the test program ends, so the machine's temp folder does not fill up.
    static struct Made {
        std::vector<std::string> dirs;
        ~Made() {
            for (const std::string& d : dirs)
                std::filesystem::remove_all(d);
        }
    } made;
    // Callers may delete their folder earlier, since remove_all does nothing for a path that is
    // gone.
    made.dirs.push_back(pattern);
    return pattern;
}

} // namespace proctest
