// Each level compared with what we shipped: the autopilot's winning run and a death with both
// restarts, the node tree kept at the moments worth seeing (tests/data/golden/). The
// determinism tests compare a run with another run; this compares with the stored one, so a
// deterministic change of behaviour does not pass unseen. The routes' moments are tables, one
// file per level (GoldenRoutes*.cpp); rewrite the files with scripts/golden.
#include "e2e/Autopilot.h"
#include "e2e/E2eRun.h"
#include "e2e/Golden.h"
#include "e2e/GoldenRoutes.h"

#include "support/EngineFixture.h"
#include "ui/PauseOverlay.h"
#include "ui/ResultOverlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using e2e::Autopilot;
using e2e::GoldenLevel;
using e2e::GoldenMoment;
using tamtest::findNode;

// The third level never seeds the generator; every route starts from this seed.
constexpr long kSeed = 11;

// By the level's number.
constexpr const GoldenLevel& (*kLevels[])() = {e2e::firstLevelGolden, e2e::secondLevelGolden,
                                               e2e::thirdLevelGolden};

class GoldenRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        platform::RunConfig config = e2e::runConfig();
        srand48(kSeed);
        run = std::make_unique<platform::HeadlessRun>(config);
        ASSERT_TRUE(run->launched());
        run->step(2);
    }
    void TearDown() override { run.reset(); }

    const GoldenLevel& level() const { return kLevels[GetParam() - 1](); }
    template <class T> bool shown() const { return findNode<T>(e2e::runningScene()) != nullptr; }

    // Plays until the moment's condition holds (at most `frames`), plays its `after` frames
    // more, then keeps the tree under its name. False, with a failure, when it never held.
    bool reach(e2e::GoldenRun& golden, Autopilot& pilot, const GoldenMoment& m,
               long frames = 20000) {
        long i = 0;
        for (; i < frames && !m.done(); ++i)
            pilot.playFrame();
        if (!m.done()) {
            ADD_FAILURE() << "never reached " << m.name << ", last " << pilot.lastAction();
            return false;
        }
        for (int k = 0; k < m.after; ++k)
            pilot.playFrame();
        keep(golden, m.name);
        return true;
    }
    void keep(e2e::GoldenRun& golden, const std::string& name) {
        golden.capture(name, run->frame() - 1, run->dump());
    }
    // Taps the overlay's button, lets the tap land and keeps the tree as `name`.
    void tapAndKeep(e2e::GoldenRun& golden, Autopilot& pilot, const char* button,
                    const std::string& name) {
        ASSERT_TRUE(pilot.tapButton(button)) << "no " << button << " before " << name;
        run->step(3);
        keep(golden, name);
    }

    std::unique_ptr<platform::HeadlessRun> run;
};

TEST_P(GoldenRun, Won) {
    e2e::GoldenRun golden(std::string(level().name) + "-won", level().wonAbout);
    Autopilot pilot(*run);
    pilot.setHomeButton(level().homeButton);
    keep(golden, "home");
    bool reached = true;
    for (const GoldenMoment& m : level().won)
        if (!(reached = reach(golden, pilot, m)))
            break;
    EXPECT_TRUE(reached);
    const std::string report = golden.finish();
    EXPECT_TRUE(report.empty()) << report;
}

TEST_P(GoldenRun, LostAndRestarted) {
    e2e::GoldenRun golden(std::string(level().name) + "-lost", level().lostAbout);
    Autopilot pilot(*run, Autopilot::Style::Kamikaze);
    pilot.setHomeButton(level().homeButton);
    const GoldenMoment defeat{
        "defeat", [] { return findNode<DefeatOverlay>(e2e::runningScene()) != nullptr; }, 2};
    bool reached = reach(golden, pilot, defeat);
    if (reached) {
        tapAndKeep(golden, pilot, "restart290.png", "restartedFromDefeat");
        pilot.setStyle(Autopilot::Style::Careful);
        reached = reach(golden, pilot, level().secondRun);
    }
    if (reached) {
        tapAndKeep(golden, pilot, "pause2.png", "paused");
        EXPECT_TRUE(shown<PauseOverlay>());
        tapAndKeep(golden, pilot, "restart290.png", "restartedFromPause");
        EXPECT_FALSE(shown<PauseOverlay>());
    }
    EXPECT_TRUE(reached);
    const std::string report = golden.finish();
    EXPECT_TRUE(report.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(, GoldenRun, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "level" + std::to_string(info.param);
                         });

} // namespace
