// Leaving and entering every screen again and again, by tapping the game's own buttons, must
// not leave objects, textures or memory behind: once the first cycles have filled the caches,
// the count of live engine objects and of cached textures on the home screen stays put, and
// the heap and the peak memory do not grow.
#include "engine/Engine.h"
#include "level1/FirstPhase.h"
#include "level1/FirstPhaseController.h"
#include "level2/SecondLevel.h"
#include "level3/Hero3.h"
#include "level3/SoftwareBoss.h"
#include "level3/ThirdPhase.h"
#include "level3/ThirdPhaseController.h"
#include "platform/HeadlessRun.h"
#include "shell/HomeScene.h"
#include "story/PemNote.h"
#include "story/PlotPlayer.h"
#include "level1/DeadUI.h"
#include "level2/DeadUI2.h"
#include "level3/DeadUI3.h"
#include "level1/PauseUI.h"
#include "level1/WinUI.h"
#include "level2/WinUI2.h"
#include "level3/WinUI3.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <malloc.h>
#include <optional>

namespace {

constexpr int kCycles = 200;
// For paths that play a whole level: fewer, as each is long.
constexpr int kLongCycles = 50;

eng::Scene* scene() {
    return eng::Director::getInstance()->getRunningScene();
}

template <class T> T* find(eng::Node* node) {
    if (!node || !node->isVisible())
        return nullptr;
    if (auto* hit = dynamic_cast<T*>(node))
        return hit;
    for (eng::Node* child : node->getChildren())
        if (T* hit = find<T>(child))
            return hit;
    return nullptr;
}

// The centre of the visible, enabled button showing `picture` in a visible, enabled menu.
std::optional<eng::Vec2> button(eng::Node* node, const std::string& picture, bool inMenu = false) {
    if (!node || !node->isVisible())
        return std::nullopt;
    if (auto* menu = dynamic_cast<eng::Menu*>(node)) {
        if (!menu->isEnabled())
            return std::nullopt;
        inMenu = true;
    }
    if (auto* b = dynamic_cast<eng::ImageButton*>(node)) {
        if (!inMenu || !b->isEnabled() || b->describePicture() != picture)
            return std::nullopt;
        const eng::Size size = b->getContentSize();
        return b->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    for (eng::Node* child : node->getChildren())
        if (auto at = button(child, picture, inMenu))
            return at;
    return std::nullopt;
}

long residentKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainAllocator = false; // the sanitizer's allocator: LeakSanitizer checks instead
#else
constexpr bool kPlainAllocator = true;
#endif

class SceneCycles : public ::testing::Test {
protected:
    SceneCycles() : run_(config()) {}

    static platform::RunConfig config() {
        platform::RunConfig c;
        c.assetFolder = TAM_ASSET_DIR;
        c.clockMs = 0;
        return c;
    }

    // Taps a button and runs frames until `arrived` holds (a scene swap takes a frame or two).
    void tap(const std::string& picture, const std::function<bool()>& arrived) {
        auto at = button(scene(), picture);
        ASSERT_TRUE(at) << "no button " << picture << " at frame " << run_.frame();
        run_.tap(*at);
        for (int i = 0; i < 10 && !arrived(); ++i)
            run_.step();
        ASSERT_TRUE(arrived()) << "tapping " << picture << " led nowhere, frame " << run_.frame();
    }
    void enterLevelTwo() {
        tap("level2_70.png", [] { return find<SecondLevel>(scene()) != nullptr; });
        run_.step(8); // the opening dialogue
    }
    // The second level as it stands when stage `n` has just begun, its dialogue played.
    void jumpToStage(int n) {
        dismissDialogue();
        SecondLevel* level = find<SecondLevel>(scene());
        level->plotPending = false;
        level->stage = n;
        level->stageRunning = 0;
    }
    void enterLevelOne() {
        tap("level1_70.png", [] { return find<FirstPhase>(scene()) != nullptr; });
    }
    void enterLevelThree() {
        tap("level3_70.png", [] { return find<ThirdPhase>(scene()) != nullptr; });
    }
    // Taps through a dialogue that is up: it takes every touch until its last line.
    void dismissDialogue() {
        for (int i = 0; i < 40 && find<PlotPlayer>(scene()); ++i) {
            run_.key(eng::KeyCode::Space);
            run_.step(2);
        }
        ASSERT_FALSE(find<PlotPlayer>(scene())) << "a dialogue that does not end";
    }
    void pause() {
        dismissDialogue();
        tap("pause2.png", [] { return find<PauseOverlay>(scene()) != nullptr; });
    }
    void homeFrom() {
        tap("home290.png", [] { return find<HomeScene>(scene()) != nullptr; });
    }
    struct Footprint {
        long objects = eng::Ref::liveCount();
        std::size_t textures = eng::TextureCache::getInstance().getTextureCount();
        std::size_t heap = mallinfo2().uordblks;
        long peakKb = residentKilobytes("VmHWM:");
    };
    // What must come back: the same objects and textures, and the heap and the peak memory
    // not grown beyond noise. Memory only with the plain allocator: the sanitizers' allocator
    // holds freed blocks back on purpose, and LeakSanitizer does that job there.
    static void expectSameFootprint(const Footprint& before, const std::string& what) {
        const Footprint now;
        EXPECT_EQ(now.objects, before.objects) << what;
        EXPECT_EQ(now.textures, before.textures) << what;
        if (kPlainAllocator) {
            EXPECT_LT(now.peakKb - before.peakKb, 8 * 1024) << what;
            EXPECT_LT(long(now.heap) - long(before.heap), 256 * 1024) << what;
        }
    }

    // Runs `path`, which starts and ends on the home screen, `cycles` times. The first cycles
    // fill the caches the path uses; after them every cycle must end with the same footprint.
    void repeat(const char* what, const std::function<void()>& path, int cycles = kCycles) {
        ASSERT_TRUE(run_.launched());
        run_.step(2);
        for (int i = 0; i < 2; ++i)
            path();
        ASSERT_FALSE(HasFatalFailure()) << what << ", first cycles";
        const Footprint before;
        for (int i = 2; i < cycles; ++i) {
            path();
            ASSERT_FALSE(HasFatalFailure()) << what << ", cycle " << i;
            ASSERT_EQ(eng::Ref::liveCount(), before.objects) << what << ", cycle " << i;
            ASSERT_EQ(eng::TextureCache::getInstance().getTextureCount(), before.textures)
                << what << ", cycle " << i;
        }
        expectSameFootprint(before, what);
    }

    // Runs `inLevel` kCycles times in one visit of the first (or the third) level. Inside the level
    // the counts move with the bullets and waves, so they are compared on the home screen, after
    // one more short visit: the purge on a return home keeps what the level still showed.
    void repeatInLevel(const char* what, const std::function<void()>& inLevel, bool third = false) {
        auto enter = [&] { third ? enterLevelThree() : enterLevelOne(); };
        auto shortVisit = [&] {
            enter();
            pause();
            homeFrom();
        };
        ASSERT_TRUE(run_.launched());
        run_.step(2);
        shortVisit();
        shortVisit();
        ASSERT_FALSE(HasFatalFailure());
        const Footprint before;
        enter();
        for (int i = 0; i < kCycles; ++i) {
            inLevel();
            ASSERT_FALSE(HasFatalFailure()) << what << ", cycle " << i;
        }
        pause();
        homeFrom();
        shortVisit();
        expectSameFootprint(before, what);
    }

    platform::HeadlessRun run_;
};

TEST_F(SceneCycles, HomeLevelPauseHome) {
    repeat("home, level one, pause, home", [&] {
        enterLevelOne();
        run_.step(30);
        pause();
        homeFrom();
    });
}

TEST_F(SceneCycles, VictoryThenHomeOrNext) {
    auto winLevelOne = [&] {
        enterLevelOne();
        // The last tick of the timeline: the next one wins the level.
        FirstPhaseController* level = FirstPhaseController::getshare();
        level->tick = 80;
        level->phase = 10;
        for (int i = 0; i < 70 && !find<WinUI>(scene()); ++i)
            run_.step();
        ASSERT_TRUE(find<WinUI>(scene())) << "no victory";
    };
    // Both ways in each cycle, so that every cycle ends with the same caches.
    repeat("victory, home or next", [&] {
        winLevelOne();
        homeFrom();
        winLevelOne();
        tap("next290.png", [] { return find<SecondLevel>(scene()) != nullptr; });
        run_.step(8);
        pause();
        homeFrom();
    });
}

TEST_F(SceneCycles, RestartFromPauseAndFromDefeat) {
    repeatInLevel("pause restart, defeat restart", [&] {
        run_.step(20);
        pause();
        tap("restart290.png", [] { return find<PauseUI>(scene()) == nullptr; });
        run_.step(20);
        dismissDialogue();
        FirstPhaseController::getshare()->hreoIsDead();
        run_.step();
        tap("restart290.png", [] { return find<DeadUI>(scene()) == nullptr; });
    });
}

TEST_F(SceneCycles, NotebookOpenAndClose) {
    repeatInLevel("notebook", [&] {
        dismissDialogue();
        tap("pemnote2.png", [] { return find<PemNote>(scene()) != nullptr; });
        tap("X35.png", [] { return find<PemNote>(scene()) == nullptr; });
    });
}

// Every stage of the second level, its notebook, pause and defeat in one visit; then home.
TEST_F(SceneCycles, LevelTwoEveryStageAndOverlay) {
    repeat("level two, every stage and overlay", [&] {
        enterLevelTwo();
        for (int stage = 1; stage <= 6; ++stage) {
            jumpToStage(stage);
            run_.step(20);
        }
        dismissDialogue();
        tap("pemnote2.png", [] { return find<PemNote>(scene()) != nullptr; });
        tap("X35.png", [] { return find<PemNote>(scene()) == nullptr; });
        pause();
        tap("restart290.png", [] { return find<PauseOverlay>(scene()) == nullptr; });
        run_.step(8);
        dismissDialogue();
        find<SecondLevel>(scene())->gameOver();
        run_.step();
        tap("restart290.png", [] { return find<DeadUI2>(scene()) == nullptr; });
        run_.step(8);
        pause();
        homeFrom();
    });
}

TEST_F(SceneCycles, LevelTwoVictoryThenHomeOrNext) {
    auto win = [&] {
        enterLevelTwo();
        jumpToStage(SecondLevel::kWon);
        for (int i = 0; i < 200 && !find<WinUI2>(scene()); ++i)
            run_.step();
        ASSERT_TRUE(find<WinUI2>(scene())) << "no victory";
    };
    repeat("level two, victory, home or next", [&] {
        win();
        homeFrom();
        win();
        tap("next290.png", [] { return find<SecondLevel>(scene()) == nullptr; });
        run_.step(8);
        if (!find<HomeScene>(scene())) {
            // The next level: leave it by its pause overlay.
            pause();
            homeFrom();
        }
    });
}

TEST_F(SceneCycles, ThirdLevelPauseHome) {
    repeat("home, level three, pause, home", [&] {
        enterLevelThree();
        run_.step(30);
        pause();
        homeFrom();
    });
}

// Every phase of the third level in one visit: the first wave, the copy boss, the second wave,
// the software boss with its escorts, the ending; then home, or next to the first level.
TEST_F(SceneCycles, ThirdLevelPhasesThenVictoryHomeOrNext) {
    int round = 0;
    repeat(
        "level three phases, victory, home or next",
        [&] {
            enterLevelThree();
            // A phase from its dialogue on (tick 0 to 1), then `frames` of play.
            auto jump = [&](int phase, int tick, int frames) {
                ThirdPhaseController* level = ThirdPhaseController::getshare();
                level->currentPhase = phase;
                level->tick = tick;
                run_.step(65);
                dismissDialogue();
                run_.step(frames);
            };
            // A hero who outlasts every bullet of the tour.
            ThirdPhaseController::getshare()->hero()->setCurHP(1 << 20);
            jump(1, 1, 300);
            jump(2, 0, 200);
            jump(3, 0, 300);
            jump(4, 0, 70);
            ThirdPhaseController* level = ThirdPhaseController::getshare();
            ASSERT_NE(level->softwareBoss, nullptr) << "no software boss";
            level->softwareBoss->getEnemy()->setCurHP(100);
            run_.step(120);
            ASSERT_NE(level->softwareBoss->getChildByTag(SoftwareBoss::kLeftEscortTag), nullptr);
            jump(50, 0, 0);
            for (int i = 0; i < 70 && !find<WinUI3>(scene()); ++i)
                run_.step();
            ASSERT_TRUE(find<WinUI3>(scene())) << "no victory";
            if (++round % 2) {
                homeFrom();
            } else {
                tap("next290.png", [] { return find<FirstPhase>(scene()) != nullptr; });
                pause();
                homeFrom();
            }
            // The purge on a return home keeps what the level still showed: a short visit makes
            // that the same every time.
            enterLevelThree();
            pause();
            homeFrom();
        },
        kLongCycles);
}

TEST_F(SceneCycles, ThirdLevelRestartFromPauseAndFromDefeat) {
    repeatInLevel(
        "level three: pause restart, defeat restart",
        [&] {
            run_.step(20);
            pause();
            tap("restart290.png", [] { return find<PauseOverlay>(scene()) == nullptr; });
            run_.step(20);
            dismissDialogue();
            ThirdPhaseController::getshare()->showDefeat();
            run_.step();
            tap("restart290.png", [] { return find<DeadUI3>(scene()) == nullptr; });
        },
        true);
}

TEST_F(SceneCycles, ThirdLevelNotebookOpenAndClose) {
    repeatInLevel(
        "level three: notebook",
        [&] {
            dismissDialogue();
            ThirdPhaseController::getshare()->zhengzhiBossTipUnlocked = true;
            tap("pemnote2.png", [] { return find<PemNote>(scene()) != nullptr; });
            tap("X35.png", [] { return find<PemNote>(scene()) == nullptr; });
        },
        true);
}

} // namespace
