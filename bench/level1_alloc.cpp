// Heap allocations per frame of the first level in steady play. This binary replaces the
// global operator new to count every call made while a frame runs (Director::mainLoop; the
// host's input flush is counted apart).
//
// Frames are split in two: "spawn" frames, in which the game made something new (a bullet, an
// enemy, a pickup, a boss shot, an explosion, a dialogue line: any engine object born), and
// "quiet" frames, which made nothing. A quiet frame should allocate nothing at all. Goal:
// quiet_allocs_max = 0. Births are seen as rises of Ref::liveCount() between two calls of the
// allocator: every object's constructor runs right after its operator new, and none of them
// frees another object before it allocates again or the frame ends.
//
// TAM_BENCH_SOUND=1 runs the game with its mixer on SDL's dummy output (the mixer's own thread
// is counted too).
// TAM_ALLOC_SITES=1 also prints where the allocations of each kind of frame come from: the
// call chains inside this program, with file and line (through addr2line), most frequent first.
#include "bench/Level1Play.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

std::atomic<long> gNews{0};

// Engine objects born since the frame began.
long gLastLive = 0;
long gBirths = 0;
void noteLive() {
    const long now = eng::Ref::liveCount();
    if (now > gLastLive)
        gBirths += now - gLastLive;
    gLastLive = now;
}

// Call chains of the allocations made while tracing; filled inside operator new, so fixed-size.
constexpr int kDepth = 14;
constexpr std::size_t kMaxTraces = 1 << 15;
struct Trace {
    void* frames[kDepth];
    int depth;
    bool quiet; // filled in after the frame, once its kind is known
};
Trace gTraces[kMaxTraces];
std::size_t gTraceCount = 0;
bool gTracing = false;
bool gInTrace = false; // backtrace() itself must not be traced

[[gnu::noinline]] void* countedAlloc(std::size_t size, std::size_t align) {
    gNews.fetch_add(1, std::memory_order_relaxed);
    noteLive();
    if (gTracing && !gInTrace && gTraceCount < kMaxTraces) {
        gInTrace = true;
        Trace& trace = gTraces[gTraceCount++];
        trace.depth = backtrace(trace.frames, kDepth);
        trace.quiet = false;
        gInTrace = false;
    }
    if (size == 0)
        size = 1;
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    return p;
}

// Out of line so that the compiler never sees free() meet a pointer from operator new.
[[gnu::noinline]] void countedFree(void* p) noexcept {
    noteLive();
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* p = countedAlloc(size, 0))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = countedAlloc(size, static_cast<std::size_t>(align)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    countedFree(p);
}
void operator delete[](void* p) noexcept {
    countedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    countedFree(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    countedFree(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    countedFree(p);
}

namespace {

using namespace level1bench;

constexpr int kSecond = 60;

bool sitesWanted() {
    const char* want = std::getenv("TAM_ALLOC_SITES");
    return want && *want && *want != '0';
}

// What the level holds that the game makes new during play. Compared with the frame before
// only: a freed bullet's memory soon holds a new one.
struct Born {
    std::set<const void*> before;

    static std::vector<const void*> entries() {
        std::vector<const void*> out;
        const FirstPhaseController* level = FirstPhaseController::getshare();
        if (!level)
            return out;
        for (const Enemy* enemy : *level->enemyArray)
            out.push_back(enemy);
        for (const Prop* prop : *level->propArray)
            out.push_back(prop);
        if (const Hero* hero = heroOf(level))
            for (const Bullet* bullet : *hero->getBulletArray())
                out.push_back(bullet);
        if (const PEBoss* boss = bossOf(level))
            for (const eng::Sprite* shot : *boss->getBulletArray())
                out.push_back(shot);
        return out;
    }
    void remember() {
        const std::vector<const void*> now = entries();
        before = std::set<const void*>(now.begin(), now.end());
    }
    // Entries that were not there in the frame before; then remembers this frame's.
    int newOnes() {
        const std::vector<const void*> now = entries();
        int count = 0;
        for (const void* entry : now)
            count += before.count(entry) ? 0 : 1;
        before = std::set<const void*>(now.begin(), now.end());
        return count;
    }
};

struct Tally {
    long quietFrames = 0, quietAllocs = 0, quietMax = 0;
    long spawnFrames = 0, spawnAllocs = 0, newEntries = 0, births = 0;
    long inputAllocs = 0;

    void report(benchmark::State& state) const {
        state.counters["quiet_frames"] = double(quietFrames);
        state.counters["quiet_allocs_per_frame"] =
            quietFrames ? double(quietAllocs) / double(quietFrames) : 0;
        state.counters["quiet_allocs_max"] = double(quietMax);
        state.counters["spawn_frames"] = double(spawnFrames);
        state.counters["spawn_allocs_per_frame"] =
            spawnFrames ? double(spawnAllocs) / double(spawnFrames) : 0;
        state.counters["allocs_per_new_entry"] =
            newEntries ? double(spawnAllocs) / double(newEntries) : 0;
        state.counters["allocs_per_birth"] = births ? double(spawnAllocs) / double(births) : 0;
        const long frames = quietFrames + spawnFrames;
        state.counters["input_allocs_per_frame"] =
            frames ? double(inputAllocs) / double(frames) : 0;
    }
};

// Runs the next `frames` frames as the host does (input, then the frame), counting the
// allocations of each. `move` pushes this frame's input, if any.
template <class Move>
void countFrames(platform::HeadlessRun& run, int frames, Tally& tally, bool trace, Move move) {
    eng::Director* director = eng::Director::getInstance();
    Born born;
    born.remember();
    for (int i = 0; i < frames; ++i) {
        move(i);
        const long beforeInput = gNews.load();
        run.input().flush(run.frame());
        tally.inputAllocs += gNews.load() - beforeInput;

        const std::size_t firstTrace = gTraceCount;
        gLastLive = eng::Ref::liveCount();
        gBirths = 0;
        gTracing = trace;
        const long before = gNews.load();
        director->mainLoop(kFrame);
        const long allocs = gNews.load() - before;
        gTracing = false;
        noteLive();

        const int fresh = born.newOnes();
        const bool quiet = fresh == 0 && gBirths == 0;
        for (std::size_t t = firstTrace; t < gTraceCount; ++t)
            gTraces[t].quiet = quiet;
        if (quiet) {
            ++tally.quietFrames;
            tally.quietAllocs += allocs;
            tally.quietMax = std::max(tally.quietMax, allocs);
        } else {
            ++tally.spawnFrames;
            tally.spawnAllocs += allocs;
            tally.newEntries += fresh;
            tally.births += gBirths;
        }
    }
}

void noInput(int) {}

// addr2line -i -p prints each address as its innermost place, then "(inlined by)" lines out
// to the function that holds it. Prints one line per address: the innermost place outside
// the system headers, as "file:line  function".
void printChain(FILE* lines) {
    std::string best;
    bool haveBest = false;
    auto flush = [&] {
        if (haveBest)
            std::printf("   %s\n", best.c_str());
        haveBest = false;
    };
    char raw[4096];
    while (std::fgets(raw, sizeof raw, lines)) {
        std::string line(raw);
        while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        const bool inlined = line.find("(inlined by)") != std::string::npos;
        if (!inlined)
            flush();
        const std::size_t at = line.rfind(" at ");
        if (haveBest || at == std::string::npos || line.compare(at + 4, 5, "/usr/") == 0)
            continue;
        std::string function = line.substr(0, at);
        if (inlined)
            function = function.substr(function.find("(inlined by)") + 13);
        function = function.substr(function.find_first_not_of(' '));
        function = function.substr(0, function.find('('));
        best = line.substr(at + 4) + "  " + function;
        haveBest = true;
    }
    flush();
}

// Prints the traced call chains of one kind of frame, grouped, with file:line.
void printSites(const char* title, bool quiet) {
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&printSites), &self))
        return;
    // Frames inside this program, as offsets from its load address; the first few name a site.
    std::map<std::vector<std::uintptr_t>, long> chains;
    long total = 0;
    for (std::size_t t = 0; t < gTraceCount; ++t) {
        const Trace& trace = gTraces[t];
        if (trace.quiet != quiet)
            continue;
        std::vector<std::uintptr_t> chain;
        for (int f = 2; f < trace.depth && chain.size() < 4; ++f) { // past countedAlloc and new
            Dl_info info{};
            if (dladdr(trace.frames[f], &info) && info.dli_fbase == self.dli_fbase)
                chain.push_back(reinterpret_cast<std::uintptr_t>(trace.frames[f]) -
                                reinterpret_cast<std::uintptr_t>(self.dli_fbase) - 1);
        }
        ++chains[chain];
        ++total;
    }
    std::vector<std::pair<long, std::vector<std::uintptr_t>>> ranked;
    for (const auto& [chain, count] : chains)
        ranked.emplace_back(count, chain);
    std::sort(ranked.rbegin(), ranked.rend());
    std::printf("\n== %s: %ld allocations traced\n", title, total);
    int shown = 0;
    for (const auto& [count, chain] : ranked) {
        if (++shown > 25)
            break;
        std::printf("-- %ld x\n", count);
        std::string command = "addr2line -C -f -i -p -e /proc/" + std::to_string(getpid()) + "/exe";
        for (std::uintptr_t offset : chain) {
            char hex[32];
            std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(offset));
            command += hex;
        }
        if (FILE* out = popen(command.c_str(), "r")) {
            printChain(out);
            pclose(out);
        }
    }
    std::fflush(stdout);
}

// The allocations of the frames `play` runs: one untraced pass for the counters, and with
// TAM_ALLOC_SITES one traced pass after it for the sites.
template <class Build, class Play>
void allocationsOf(benchmark::State& state, const char* title, Build build, Play play) {
    auto run = launchHeadless();
    FirstPhaseController* level = run ? openFirstLevel(*run) : nullptr;
    if (!level) {
        state.SkipWithError("the first level did not open");
        return;
    }
    Tally tally;
    for (auto _ : state) {
        if (!build(*run, *level)) {
            state.SkipWithError("the moment to measure was never reached");
            return;
        }
        play(*run, tally, false);
    }
    tally.report(state);
    if (sitesWanted()) {
        gTraceCount = 0;
        Tally traced;
        if (build(*run, *level))
            play(*run, traced, true);
        const std::string name(title);
        printSites((name + ", quiet frames").c_str(), true);
        printSites((name + ", spawn frames").c_str(), false);
    }
}

bool wallAt7s(platform::HeadlessRun& run, FirstPhaseController& level) {
    if (!raiseWall(run, level))
        return false;
    run.step(7 * kSecond);
    return true;
}

bool fansAt4s(platform::HeadlessRun& run, FirstPhaseController& level) {
    if (!bringBossToFans(run, level))
        return false;
    run.step(4 * kSecond);
    return true;
}

bool waveAt10s(platform::HeadlessRun& run, FirstPhaseController& level) {
    // Tick 2 starts the first wave; by tick 12 several of its enemies are on their way.
    restartAt(level, 1);
    if (!stepUntil(
            run, [&] { return level.phase == 2; }, 120))
        return false;
    if (Hero* hero = heroOf(&level))
        hero->invincible = true;
    run.step(10 * kSecond);
    return true;
}

void BM_AllocWallSecond(benchmark::State& state) {
    allocationsOf(state, "wall", wallAt7s, [](platform::HeadlessRun& run, Tally& t, bool trace) {
        countFrames(run, kSecond, t, trace, noInput);
    });
}

void BM_AllocBossFanSecond(benchmark::State& state) {
    allocationsOf(state, "boss fans", fansAt4s,
                  [](platform::HeadlessRun& run, Tally& t, bool trace) {
                      countFrames(run, kSecond, t, trace, noInput);
                  });
}

void BM_AllocFirstWaveTenSeconds(benchmark::State& state) {
    allocationsOf(state, "first wave", waveAt10s,
                  [](platform::HeadlessRun& run, Tally& t, bool trace) {
                      countFrames(run, 10 * kSecond, t, trace, noInput);
                  });
}

// The wall second with a finger held down and sliding the hero to and fro every frame, as a
// player's does.
void BM_AllocWallSecondDragging(benchmark::State& state) {
    allocationsOf(state, "wall, dragging", wallAt7s,
                  [](platform::HeadlessRun& run, Tally& t, bool trace) {
                      const eng::Vec2 from{270, 400};
                      run.input().push(platform::HostEvent::down(0, from));
                      run.step(1);
                      countFrames(run, kSecond, t, trace, [&](int i) {
                          const float dx = (i / 10) % 2 ? -2.0f * (i % 10) : 2.0f * (i % 10);
                          run.input().push(platform::HostEvent::move(0, from + eng::Vec2{dx, 0}));
                      });
                      run.input().push(platform::HostEvent::up(0, from));
                      run.step(1);
                  });
}

// The whole level as the pilot plays it from the home screen: dialogues, the notebook, every
// phase, and the pilot's drags.
void BM_AllocWholeLevel(benchmark::State& state) {
    Tally tally;
    auto playOnce = [&](bool trace) {
        auto run = launchHeadless();
        if (!run)
            return false;
        Pilot pilot(*run);
        for (int frame = 0; frame < 40000 && !pilot.over(); ++frame)
            countFrames(*run, 1, tally, trace, [&](int) { pilot.decide(); });
        return pilot.won();
    };
    for (auto _ : state) {
        if (!playOnce(false)) {
            state.SkipWithError("the pilot did not win");
            return;
        }
    }
    tally.report(state);
    if (sitesWanted()) {
        gTraceCount = 0;
        playOnce(true);
        printSites("whole level, quiet frames", true);
        printSites("whole level, spawn frames", false);
    }
}

BENCHMARK(BM_AllocWallSecond)->Iterations(20);
BENCHMARK(BM_AllocBossFanSecond)->Iterations(10);
BENCHMARK(BM_AllocFirstWaveTenSeconds)->Iterations(5);
BENCHMARK(BM_AllocWallSecondDragging)->Iterations(20);
BENCHMARK(BM_AllocWholeLevel)->Iterations(2);

} // namespace
