/*
 * Runs a program in a forked child with sanitizer settings, drops its stdout, sends its stderr to
 * a temporary file and polls until it exits or its time is up. runGame puts the headless and asset
 * options before the caller's arguments and goes through runProgram. The stderr text comes back in
 * the result, where sanitizerReport can search it.
 */
#include "Child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace robust {

namespace {

// Sanitizers stop at the first report and LeakSanitizer runs at exit; system libraries'
// own leaks are named in the suppression file, never ours.
void sanitizerEnvironment() {
    const std::string suppressions =
        std::string(TAM_SOURCE_DIR) + "/tests/data/lsan.supp";
    setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1", 1);
    setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 1);
    setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace

ChildResult runProgram(const std::string& program, const std::vector<std::string>& args,
                       double seconds) {
    // Together with the process id this gives each run a stderr file of its own.
    static int counter = 0;
    const std::string errPath =
        std::filesystem::temp_directory_path() /
        ("tam-robust-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".err");
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = fork();
    if (pid == 0) {
        // Set after the fork, so the test process keeps its own environment.
        sanitizerEnvironment();
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
        // from the test process.
        _exit(127);
    }
    ChildResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs, which lets the loop check the deadline.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // With abort_on_error=1 an AddressSanitizer report ends in SIGABRT (6), so it shows
            // here as 128 + 6 = 134.
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // result.status keeps its -1 here. The blocking waitpid reaps the killed child, and
            // what it wrote to stderr before that is still read below.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.err = readText(errPath);
    std::filesystem::remove(errPath);
    return result;
}

ChildResult runGame(const std::vector<std::string>& args, double seconds) {
    std::vector<std::string> all{"--headless", "--assets", TAM_ASSET_DIR};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(TAM_EXECUTABLE, all, seconds);
}

std::string sanitizerReport(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Sanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos)
            return line;
    return "";
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string scratchFolder(const std::string& name) {
    const auto path =
        std::filesystem::temp_directory_path() / ("tam-robust-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

} // namespace robust
