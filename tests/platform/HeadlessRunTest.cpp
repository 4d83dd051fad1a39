/*
 * Runs the game from its home screen by tapping points and stepping frames, then judges it by its
 * parsed or raw dump. Both tests share one configuration, and the second needs two runs in one
 * process to end in identical dumps.
 */
#include "platform/HeadlessRun.h"

#include "support/Json.h"

#include "engine/Director.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace {

platform::RunConfig homeConfig() {
    platform::RunConfig config;
    config.assetFolder = TAM_ASSET_DIR;
    config.clockMs = 0;
    return config;
}

TEST(HeadlessRun, RunsTheHomeScreenAndQuitsFromIt) {
    platform::HeadlessRun run(homeConfig());
    ASSERT_TRUE(run.launched());
    run.step(2);
    EXPECT_EQ(run.frame(), 2);
    auto dump = jsontest::parse(run.dump());
    ASSERT_TRUE(dump);
    // After two steps frame() is 2, the count of frames run, while the dump names the last one,
    // counted from 0.
    EXPECT_EQ(dump->get("frame")->number, 1);
    EXPECT_EQ(jsontest::findNodes(*dump, "HomeScene").size(), 1u);

    run.tap({270, 50});
    run.step(100);
    EXPECT_TRUE(run.ended());
    EXPECT_LT(run.frame(), 10); // stepping stops once the game has ended
}

TEST(HeadlessRun, ASecondRunInTheSameProcessStartsFromNothing) {
    std::string first;
    const long before = eng::Ref::liveCount();
    {
        // The inner scope destroys the first run before the live objects are counted again.
        platform::HeadlessRun run(homeConfig());
        run.tap({270, 305}); // the level-one button: the run goes on into the first level
        run.step(30);
        first = run.dump();
    }
    EXPECT_EQ(eng::Ref::liveCount(), before) << "the first run left objects behind";
    platform::HeadlessRun again(homeConfig());
    again.tap({270, 305});
    again.step(30);
    EXPECT_EQ(again.dump(), first);
}

} // namespace
