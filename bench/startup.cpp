// Start-up to the first drawn frame (goal: under 300 ms), two ways: the game launched
// in-process and its first frame drawn by the software renderer; and the whole program
// started as a process that exits once frame 0 is drawn and written.
#include "platform/HeadlessRun.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

void BM_LaunchToFirstDrawnFrame(benchmark::State& state) {
    platform::RunConfig config;
    config.assetFolder = TAM_ASSET_DIR;
    config.draw = true;
    config.clockMs = 0;
    std::unique_ptr<platform::HeadlessRun> run;
    for (auto _ : state) {
        state.PauseTiming(); // tearing the last one down is not start-up
        run.reset();
        state.ResumeTiming();
        run = std::make_unique<platform::HeadlessRun>(config);
        run->step(1);
        benchmark::DoNotOptimize(run->frame());
    }
    run.reset();
}

void BM_ProcessToFirstScreenshot(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path exe =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tam-adventure";
    const std::string shot = (fs::temp_directory_path() / "tam-startup-bench.png").string();
    std::vector<std::string> args = {exe.string(), "--headless", "--assets",     TAM_ASSET_DIR,
                                     "--frames",   "1",          "--screenshot", "0:" + shot};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start tam-adventure");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tam-adventure failed");
            break;
        }
    }
    fs::remove(shot);
}

BENCHMARK(BM_LaunchToFirstDrawnFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessToFirstScreenshot)->Unit(benchmark::kMillisecond);

} // namespace
