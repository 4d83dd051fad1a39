// Time of each frame (Director::mainLoop) in the second level's heaviest second: the CET-4
// order broken, five guards firing rings of 18 every 2 s at the hero, who fires his four-bullet
// pattern every 0.3 s. Goals: game logic p99 under 50 µs with the null renderer; at ten times
// the bullets (argument 10) under 100 µs, so that the collision pass's cost per bullet shows;
// and the software renderer draws such a frame in under 4 ms.
//
// Each iteration breaks the order afresh in the same level, plays 6 s untimed (an enemy bullet
// lives 6 s: the rings then stand at their most), then times the 60 frames of the next second.
// The guards are kept at full health, and with a multiplier each volley of either side is
// fired that many times over, untimed.
#include "bench/Level2Play.h"
#include "level2/Item.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace level2bench;

struct Game {
    explicit Game(bool draw) : run(launchHeadless(draw)) {
        level = run ? openSecondLevel(*run) : nullptr;
    }
    std::unique_ptr<platform::HeadlessRun> run;
    SecondLevel* level = nullptr;
};

// Keeps the moment as it is, untimed before each frame: the five guards at full health (so
// that the hero's bullets do not thin them out), and each new volley fired `times` over in all.
// A volley shows as a new last bullet in its side's list (bullets are appended; the oldest
// volley may leave in the same frame).
class Multiplier {
public:
    Multiplier(SecondLevel& level, CET4EnemyLayer& cet4, int times)
        : level_(level), cet4_(cet4), times_(times) {}
    void operator()(int) {
        for (Isprite* guard : *cet4_.getEnemyArray())
            guard->setHP(guard->getMaxHP());
        if (times_ > 1 && last(*level_.enemyBullets) != enemyLast_)
            for (int i = 1; i < times_; ++i)
                level_.enemyAutoFire(0);
        if (times_ > 1 && last(*level_.heroBullets) != heroLast_)
            for (int i = 1; i < times_; ++i)
                level_.heroAutoFire(0);
        enemyLast_ = last(*level_.enemyBullets);
        heroLast_ = last(*level_.heroBullets);
    }

private:
    static const Item* last(const eng::RefList<Item>& list) {
        return list.empty() ? nullptr : list.objectAtIndex(list.count() - 1);
    }
    SecondLevel& level_;
    CET4EnemyLayer& cet4_;
    int times_;
    const Item* enemyLast_ = nullptr;
    const Item* heroLast_ = nullptr;
};

void cet4BrokenSecond(benchmark::State& state, bool draw) {
    Game game(draw);
    if (!game.level) {
        state.SkipWithError("the second level did not open");
        return;
    }
    const int times = static_cast<int>(state.range(0));
    std::vector<double> samples;
    samples.reserve(1 << 16);
    double enemyBullets = 0, heroBullets = 0;
    std::vector<double> passes;
    passes.reserve(1 << 16);
    for (auto _ : state) {
        CET4EnemyLayer* cet4 = breakCet4Order(*game.run, *game.level);
        if (!cet4) {
            state.SkipWithError("the CET-4 order did not break");
            return;
        }
        Multiplier multiply(*game.level, *cet4, times);
        for (int i = 0; i < 6 * kSecond; ++i) {
            multiply(i);
            game.run->step(1);
        }
        enemyBullets += double(game.level->enemyBullets->count());
        heroBullets += double(game.level->heroBullets->count());
        // The collision pass alone, once more before each frame, on what that frame will see.
        auto untimed = [&](int i) {
            multiply(i);
            const auto start = std::chrono::steady_clock::now();
            game.level->collisionDetection();
            passes.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        };
        state.SetIterationTime(timeFrames(*game.run, kSecond, samples, untimed));
    }
    report(state, samples);
    const double iterations = double(state.iterations());
    state.counters["enemy_bullets"] = enemyBullets / iterations;
    state.counters["hero_bullets"] = heroBullets / iterations;
    const double bullets = (enemyBullets + heroBullets) / iterations;
    auto perBullet = [&](const std::vector<double>& us) {
        double sum = 0;
        for (double one : us)
            sum += one;
        return us.empty() ? 0.0 : 1000 * sum / double(us.size()) / bullets;
    };
    state.counters["ns_per_bullet"] = perBullet(samples);
    state.counters["pass_ns_per_bullet"] = perBullet(passes);
    std::sort(passes.begin(), passes.end());
    if (!passes.empty()) {
        state.counters["pass_median_us"] = passes[passes.size() / 2];
        state.counters["pass_p99_us"] = passes[passes.size() * 99 / 100];
    }
}

void BM_CET4BrokenSecond(benchmark::State& state) {
    cet4BrokenSecond(state, false);
}
void BM_CET4BrokenSecondSoftware(benchmark::State& state) {
    cet4BrokenSecond(state, true);
}

BENCHMARK(BM_CET4BrokenSecond)
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50);
BENCHMARK(BM_CET4BrokenSecondSoftware)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);

} // namespace
