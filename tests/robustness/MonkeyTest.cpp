// Seeded random play: a table of seeds, each for a few thousand frames. Under the asan preset
// any AddressSanitizer, UBSan or LeakSanitizer report fails the run; in a release build a
// crash still does. Together the seeds must reach every screen of the game, or the run
// proves little.
#include "Child.h"

#include "engine/Engine.h"
#include "level1/FirstPhase.h"
#include "level1/FirstPhaseController.h"
#include "level2/SecondLevel.h"
#include "level3/ThirdPhase.h"
#include "level3/ThirdPhaseController.h"
#include "platform/HeadlessRun.h"
#include "replay/Monkey.h"
#include "shell/HomeScene.h"
#include "story/PemNote.h"
#include "story/Plot.h"
#include "story/Plot2.h"
#include "level1/DeadUI.h"
#include "level2/DeadUI2.h"
#include "level3/DeadUI3.h"
#include "level1/PauseUI.h"
#include "level2/PauseUI2.h"
#include "level3/PauseUI3.h"
#include "level1/WinUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Picked from a scan of the first 800 seeds so that together they reach every screen a monkey
// can: 646 loses every life in the first level and restarts from its defeat overlay, 45 does
// so in the second level and 38 in the third, after their pause and notebook. No seed wins a
// level or gets past the second level's first waves; the scene-cycle test covers victory, the
// stages and the phases. When the game changes and a screen is no longer reached, the failure
// lists what each seed saw: pick other seeds the same way.
constexpr int kSeeds[] = {38, 45, 50, 646};
constexpr int kFrames = 6500;

template <class T> bool shows(eng::Node* node) {
    if (!node || !node->isVisible())
        return false;
    if (dynamic_cast<T*>(node))
        return true;
    for (eng::Node* child : node->getChildren())
        if (shows<T>(child))
            return true;
    return false;
}

// What one frame shows, and the moves between screens seen so far.
struct Coverage {
    std::set<std::string> seen;
    const FirstPhaseController* level = nullptr;
    int lastTick = 0;
    const SecondLevel* level2 = nullptr;
    int lastTick2 = 0;
    const ThirdPhase* level3 = nullptr;
    bool level3WasFresh = true;
    bool wasInLevel = false;

    void look(eng::Scene* scene) {
        const bool home = shows<HomeScene>(scene), inLevel = shows<FirstPhase>(scene);
        if (home)
            seen.insert(wasInLevel ? "home again" : "home");
        if (inLevel)
            seen.insert("level one");
        if (shows<Plot>(scene))
            seen.insert("dialogue");
        if (shows<PauseUI>(scene))
            seen.insert("pause");
        if (shows<PemNote>(scene))
            seen.insert("notebook");
        if (shows<DeadUI>(scene))
            seen.insert("defeat");
        if (shows<WinUI>(scene))
            seen.insert("victory");
        const FirstPhaseController* now = inLevel ? FirstPhaseController::getshare() : nullptr;
        // A restart starts the timeline again in the same level.
        if (now && now == level && now->tick < lastTick)
            seen.insert("restart");
        level = now;
        lastTick = now ? now->tick : 0;
        lookAtLevelTwo(scene);
        lookAtLevelThree(scene);
        wasInLevel |= inLevel;
    }

    void lookAtLevelTwo(eng::Scene* scene) {
        const SecondLevel* now = findSecondLevel(scene);
        if (now) {
            wasInLevel = true;
            seen.insert("level two");
            if (shows<Plot2>(scene))
                seen.insert("level two dialogue");
            if (shows<PauseUI2>(scene))
                seen.insert("level two pause");
            if (shows<PemNote>(scene))
                seen.insert("level two notebook");
            if (shows<DeadUI2>(scene))
                seen.insert("level two defeat");
            if (now->stageRunning)
                seen.insert("level two stage " + std::to_string(now->stage));
            if (now == level2 && now->tick < lastTick2)
                seen.insert("level two restart");
        }
        level2 = now;
        lastTick2 = now ? now->tick : 0;
    }
    void lookAtLevelThree(eng::Scene* scene) {
        const ThirdPhase* root = shows<ThirdPhase>(scene) ? ThirdPhase::getShare() : nullptr;
        const ThirdPhaseController* logic = root ? ThirdPhaseController::getshare() : nullptr;
        // A restart is a new logic layer under the same root, back at tick 0 of phase 1, where
        // the level's own timeline never returns. The root is compared, never used.
        const bool fresh = logic && logic->tick == 0 && logic->currentPhase == 1;
        if (root) {
            wasInLevel = true;
            seen.insert("level three");
            if (shows<PauseUI3>(scene))
                seen.insert("level three pause");
            if (shows<PemNote>(scene))
                seen.insert("level three notebook");
            if (shows<DeadUI3>(scene))
                seen.insert("level three defeat");
            if (root == level3 && fresh && !level3WasFresh)
                seen.insert("level three restart");
        }
        level3 = root;
        level3WasFresh = !logic || fresh;
    }
    static const SecondLevel* findSecondLevel(eng::Scene* scene) {
        for (eng::Node* child : scene ? scene->getChildren() : std::vector<eng::Node*>{})
            if (auto* found = dynamic_cast<const SecondLevel*>(child))
                return found;
        return nullptr;
    }
};

TEST(Monkey, SeedTableRunsWithoutCrashOrSanitizerReport) {
    for (int seed : kSeeds) {
        auto r = robust::runGame({"--monkey", std::to_string(seed), "--clock-ms", "0", "--frames",
                                  std::to_string(kFrames)});
        EXPECT_EQ(r.status, 0) << "seed " << seed << "\n" << r.err;
        EXPECT_EQ(robust::sanitizerReport(r.err), "") << "seed " << seed << "\n" << r.err;
    }
}

// Frames of other shapes give other design sizes (540 x 720, about 443 x 960, and 540 x 304
// for a single pixel), and every layout that follows the visible size moves with them.
TEST(Monkey, OtherWindowShapes) {
    for (const char* window : {"768x1024", "1080x2340", "1x1"}) {
        auto r = robust::runGame({"--window", window, "--monkey", "26", "--clock-ms", "0",
                                  "--frames", std::to_string(kFrames)});
        EXPECT_EQ(r.status, 0) << window << "\n" << r.err;
        EXPECT_EQ(robust::sanitizerReport(r.err), "") << window << "\n" << r.err;
    }
}

// A screenshot makes the headless host draw every frame with the software renderer instead of
// the null one, so the drawing code runs under the sanitizers too.
TEST(Monkey, ASeedDrawnEveryFrameWithTheSoftwareRenderer) {
    const std::string shot = robust::scratchFolder("monkey-drawn") + "/first.png";
    auto r = robust::runGame(
        {"--monkey", "760", "--clock-ms", "0", "--frames", "3000", "--screenshot", "0:" + shot});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(robust::sanitizerReport(r.err), "") << r.err;
}

TEST(Monkey, SeedTableReachesEveryScreen) {
    std::set<std::string> all;
    std::string perSeed;
    for (int seed : kSeeds) {
        platform::RunConfig config;
        config.assetFolder = TAM_ASSET_DIR;
        config.clockMs = 0;
        platform::HeadlessRun run(config);
        ASSERT_TRUE(run.launched());
        platform::Monkey monkey(seed);
        Coverage coverage;
        while (run.frame() < kFrames && !run.ended()) {
            monkey.feed(run.frame(), run.input());
            run.step();
            coverage.look(eng::Director::getInstance()->getRunningScene());
        }
        all.insert(coverage.seen.begin(), coverage.seen.end());
        perSeed += "\nseed " + std::to_string(seed) + ":";
        for (const std::string& screen : coverage.seen)
            perSeed += " " + screen + ",";
    }
    for (const char* screen : {"home",
                               "level one",
                               "dialogue",
                               "pause",
                               "notebook",
                               "defeat",
                               "restart",
                               "home again",
                               "level two",
                               "level two dialogue",
                               "level two stage 1",
                               "level two pause",
                               "level two notebook",
                               "level two defeat",
                               "level two restart",
                               "level three",
                               "level three pause",
                               "level three notebook",
                               "level three defeat",
                               "level three restart"})
        EXPECT_TRUE(all.count(screen)) << "no seed reaches " << screen << perSeed;
}

// The monkey leaves by the quit button only after entering the levels several times, and its
// random taps and drags never land on quit. Every level it enters is left at once for a new
// home screen, so that only the home screen's own buttons are at stake.
TEST(Monkey, QuitsOnlyAfterEnteringTheLevelsSeveralTimes) {
    constexpr int kEntriesBeforeQuit = 6;
    int quits = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        platform::RunConfig config;
        config.assetFolder = TAM_ASSET_DIR;
        config.clockMs = 0;
        platform::HeadlessRun run(config);
        ASSERT_TRUE(run.launched());
        platform::Monkey monkey(seed);
        int entries = 0;
        while (run.frame() < 4000 && !run.ended()) {
            monkey.feed(run.frame(), run.input());
            run.step();
            eng::Director* director = eng::Director::getInstance();
            if (!run.ended() && !shows<HomeScene>(director->getRunningScene())) {
                ++entries;
                director->replaceScene(HomeScene::createScene());
            }
        }
        if (run.ended()) {
            ++quits;
            EXPECT_GE(entries, kEntriesBeforeQuit)
                << "seed " << seed << " quit at frame " << run.frame();
        }
    }
    EXPECT_GT(quits, 0) << "no seed ever presses quit";
}

// Input scripts kept from failing runs and hand-made abuse: each replays to its end.
TEST(Monkey, KeptScriptsReplayWithoutCrashOrSanitizerReport) {
    const std::filesystem::path folder =
        std::filesystem::path(TAM_SOURCE_DIR) / "tests/data/robustness/scripts";
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt")
            continue;
        ++scripts;
        auto r = robust::runGame({"--input", entry.path().string(), "--clock-ms", "0"});
        EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.err;
        EXPECT_EQ(robust::sanitizerReport(r.err), "") << entry.path() << "\n" << r.err;
    }
    EXPECT_GT(scripts, 0) << "no scripts in " << folder;
}

} // namespace
