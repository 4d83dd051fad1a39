// The same input with the same fixed clock gives the same game at every frame: run twice in
// process, replayed from a recording of a monkey run, in the real program, and (when
// TAM_OTHER_EXECUTABLE names the program of another build, e.g. the asan one) across builds.
#include "Child.h"

#include "engine/Engine.h"
#include "platform/HeadlessRun.h"
#include "replay/InputScript.h"
#include "replay/Monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace {

constexpr std::int64_t kClockMs = 1'700'000'000'000;

std::string keptScript(const std::string& name) {
    return std::string(TAM_SOURCE_DIR) + "/tests/data/robustness/scripts/" + name;
}

platform::InputScript load(const std::string& path) {
    std::string error;
    std::optional<platform::InputScript> script = platform::loadInputScript(path, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : platform::InputScript{};
}

// The dump after every `stride`-th frame, hashed, and kept whole at the frames of `keep`.
struct Trace {
    std::vector<std::size_t> hashes;
    std::map<long, std::string> kept;
};

// Runs `frames` frames of a fresh game fed by `script` and/or a monkey of `seed`, recording
// what it was fed to `recordTo` when given.
Trace play(const platform::InputScript* script, std::optional<int> seed, long frames,
           const std::vector<long>& keep = {}, const std::string& recordTo = "", int stride = 1) {
    platform::RunConfig config;
    config.assetFolder = TAM_ASSET_DIR;
    config.clockMs = kClockMs;
    platform::HeadlessRun run(config);
    EXPECT_TRUE(run.launched());
    platform::ScriptWriter recorder;
    std::string error;
    if (!recordTo.empty()) {
        EXPECT_TRUE(recorder.open(recordTo, error)) << error;
        run.input().setRecorder(&recorder);
    }
    platform::ScriptPlayer player(script);
    std::optional<platform::Monkey> monkey;
    if (seed)
        monkey.emplace(*seed);
    Trace trace;
    while (run.frame() < frames && !run.ended()) {
        const long frame = run.frame();
        player.feed(frame, run.input());
        if (monkey)
            monkey->feed(frame, run.input());
        run.step();
        const bool wanted = std::find(keep.begin(), keep.end(), frame) != keep.end();
        if (frame % stride != 0 && !wanted)
            continue;
        const std::string dump = run.dump();
        trace.hashes.push_back(std::hash<std::string>{}(dump));
        if (wanted)
            trace.kept[frame] = dump;
    }
    run.input().setRecorder(nullptr);
    return trace;
}

long firstDifference(const Trace& a, const Trace& b) {
    for (std::size_t i = 0; i < std::min(a.hashes.size(), b.hashes.size()); ++i)
        if (a.hashes[i] != b.hashes[i])
            return long(i);
    return a.hashes.size() == b.hashes.size() ? -1
                                              : long(std::min(a.hashes.size(), b.hashes.size()));
}

// A few lines around the first difference, so a failure shows the field and not two trees.
std::string whereTheyDiffer(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at > 200 ? at - 200 : 0;
    return "at byte " + std::to_string(at) + "\n--- program:\n" + a.substr(from, 300) +
           "\n--- in process:\n" + b.substr(from, 300);
}

TEST(Determinism, AScriptGivesTheSameTreeAtEveryFrame) {
    const platform::InputScript script = load(keptScript("mashing.txt"));
    const long frames = script.lastFrame() + 60;
    const Trace first = play(&script, std::nullopt, frames);
    const Trace second = play(&script, std::nullopt, frames);
    ASSERT_EQ(long(first.hashes.size()), frames);
    EXPECT_EQ(firstDifference(first, second), -1) << "first frame that differs";
}

TEST(Determinism, AMonkeyRunReplaysFromItsRecordingToTheSameStates) {
    const std::string recording = robust::scratchFolder("determinism") + "/monkey.txt";
    // Seed 760 goes through the dialogues, the notebook, a defeat and back home in 2703
    // frames; every tenth is compared, which keeps the test short under the sanitizers.
    const Trace live = play(nullptr, 760, 6000, {}, recording, 10);
    ASSERT_GT(live.hashes.size(), 200u);
    const platform::InputScript script = load(recording);
    ASSERT_FALSE(script.events.empty());
    const Trace replay = play(&script, std::nullopt, 6000, {}, "", 10);
    EXPECT_EQ(firstDifference(live, replay), -1) << "first compared frame that differs (x10)";
}

TEST(Determinism, TheProgramDumpsWhatTheInProcessRunHas) {
    const std::string script = keptScript("mashing.txt");
    const std::vector<long> frames = {0, 70, 205, 700, 1236, 1405, 1600};
    const platform::InputScript parsed = load(script);
    const Trace inProcess =
        play(&parsed, std::nullopt, frames.back() + 1, frames, "", int(frames.back() + 1));

    std::vector<std::pair<std::string, std::string>> programs = {{"this build", TAM_EXECUTABLE}};
    if (const char* other = std::getenv("TAM_OTHER_EXECUTABLE"))
        programs.emplace_back("TAM_OTHER_EXECUTABLE", other);
    const std::string dir = robust::scratchFolder("determinism-exe");
    for (const auto& [what, program] : programs) {
        std::vector<std::string> args = {"--headless",
                                         "--assets",
                                         TAM_ASSET_DIR,
                                         "--input",
                                         script,
                                         "--clock-ms",
                                         std::to_string(kClockMs),
                                         "--frames",
                                         std::to_string(frames.back() + 1)};
        for (long f : frames)
            args.insert(args.end(), {"--dump", std::to_string(f) + ":" + dir + "/" +
                                                   std::to_string(f) + ".json"});
        auto r = robust::runProgram(program, args);
        ASSERT_EQ(r.status, 0) << what << "\n" << r.err;
        for (long f : frames) {
            const std::string dumped = robust::readText(dir + "/" + std::to_string(f) + ".json");
            EXPECT_TRUE(dumped == inProcess.kept.at(f))
                << what << ", frame " << f << ": " << whereTheyDiffer(dumped, inProcess.kept.at(f));
        }
    }
}

TEST(Determinism, ARecordingOfARunOnTheRealClockReplaysToTheSameGame) {
    // Into the first level, through its opening dialogue and into the first wave, whose
    // enemies are drawn from a generator seeded by the wall clock.
    const std::string dir = robust::scratchFolder("determinism-record");
    std::string played = "3 tap 270 305\n";
    for (int frame = 70; frame <= 400; frame += 15)
        played += std::to_string(frame) + " key space\n";
    played += "420 down 0 270 200\n430 move 0 200 260\n440 up 0 200 260\n";
    { std::ofstream(dir + "/played.txt") << played; }
    const std::vector<long> frames = {300, 700, 1100};
    auto run = [&](const std::string& input, const std::string& name,
                   std::vector<std::string> extra) {
        std::vector<std::string> args = {"--input", input, "--frames",
                                         std::to_string(frames.back() + 1)};
        args.insert(args.end(), extra.begin(), extra.end());
        for (long f : frames)
            args.insert(args.end(), {"--dump", std::to_string(f) + ":" + dir + "/" + name +
                                                   std::to_string(f) + ".json"});
        auto r = robust::runGame(args);
        EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
    };
    run(dir + "/played.txt", "live", {"--record", dir + "/recording.txt", "--window", "600x960"});
    const std::string recording = robust::readText(dir + "/recording.txt");
    EXPECT_NE(recording.find("\nclock-ms "), std::string::npos) << recording.substr(0, 200);
    EXPECT_NE(recording.find("\nwindow 600x960\n"), std::string::npos) << recording.substr(0, 200);
    // The replay is given nothing but the recording: no clock, no window.
    run(dir + "/recording.txt", "replay", {});
    for (long f : frames) {
        const std::string live = robust::readText(dir + "/live" + std::to_string(f) + ".json");
        const std::string replay = robust::readText(dir + "/replay" + std::to_string(f) + ".json");
        ASSERT_FALSE(live.empty()) << f;
        EXPECT_TRUE(live == replay) << "frame " << f << ": " << whereTheyDiffer(live, replay);
    }
    // The run does depend on the clock: replayed at another time, the wave differs.
    run(dir + "/recording.txt", "other", {"--clock-ms", "1"});
    const std::string last = std::to_string(frames.back()) + ".json";
    EXPECT_NE(robust::readText(dir + "/live" + last), robust::readText(dir + "/other" + last));
}

} // namespace
