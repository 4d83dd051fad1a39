// The first level's sound cues against its events, headless with the mixer on SDL's dummy
// output. The autopilot plays; after every frame the tree is compared with the frame before,
// and a table says which event must start which cue in that same frame. The other way round,
// every cue the run starts must have an event of its row in that frame, so nothing sounds
// without a reason.
#include "e2e/Autopilot.h"
#include "e2e/CueTable.h"
#include "e2e/E2eRun.h"

#include "level1/Bullet.h"
#include "level1/Enemy.h"
#include "level1/FirstPhaseController.h"
#include "level1/Hero.h"
#include "level1/PEBoss.h"
#include "level1/Prop.h"
#include "replay/Dump.h"
#include "play/Sounds.h"
#include "story/PemNote.h"
#include "story/PlotPlayer.h"
#include "support/EngineFixture.h"
#include "level1/DeadUI.h"
#include "level1/MyUILayer.h"
#include "level1/PauseUI.h"
#include "level1/WinUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using e2e::Autopilot;
using tamtest::findNode;

// What the cues follow, read from the tree after a frame.
struct State {
    eng::Node* scene = nullptr;
    bool inLevel = false;
    int phase = 0;
    int blood = 0;
    bool heroDead = false;
    std::set<eng::RefPtr<eng::Node>> bullets; // the hero's, held like the enemies
    int callRok = 0;
    // Buttons held down that click when they fire (the button cue is theirs).
    std::set<eng::RefPtr<eng::ImageButton>> pressed;
    struct Listed {
        eng::RefPtr<Enemy> enemy; // held, so that no new enemy reuses its address
        int hp = 0;
        bool dead = false;
        float y = 0;
    };
    std::map<const Enemy*, Listed> enemies;
    std::map<const Prop*, std::pair<eng::RefPtr<Prop>, float>> props; // with their y
    const PEBoss* boss = nullptr;
    int bossHP = 0;
    bool bossDead = false;
    const PlotPlayer* plot = nullptr;
    long plotLines = 0; // "index" of the player: lines shown so far
    bool notebook = false, paused = false, won = false, lost = false;
    std::string music;
};

long fieldOf(const eng::Node& node, const std::string& name) {
    eng::Fields fields;
    node.describeFields(fields);
    for (const auto& [key, value] : fields.items())
        if (key == name)
            return long(std::get<long long>(value));
    return 0;
}

State observe() {
    State s;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    s.scene = scene;
    if (FirstPhaseController* level = FirstPhaseController::getshare(); level && scene) {
        s.inLevel = true;
        s.phase = level->phase;
        if (auto* hero =
                dynamic_cast<Hero*>(level->getChildByTag(FirstPhaseController::kHeroTag))) {
            s.blood = hero->getHeroBlood();
            s.heroDead = hero->checkIsDead();
            for (eng::Node* child : hero->getChildren())
                if (dynamic_cast<Bullet*>(child))
                    s.bullets.insert(child);
        }
        for (Enemy* enemy : *level->getEnemyArray())
            s.enemies[enemy] = {enemy, enemy->curHP, enemy->isDead, enemy->getPositionY()};
        for (Prop* prop : *level->propArray)
            s.props[prop] = {prop, prop->getPositionY()};
        if (auto* boss =
                dynamic_cast<PEBoss*>(level->getChildByTag(FirstPhaseController::kBossTag))) {
            s.boss = boss;
            s.bossHP = boss->curHP;
            s.bossDead = boss->BossIsDead();
        }
        if (MyUILayer* hud = MyUILayer::getShare())
            s.callRok = hud->getCallRokCount();
    }
    if (scene) {
        std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
            auto* button = dynamic_cast<eng::ImageButton*>(node);
            if (button && button->isPressed() && button->getPressSound() == &sounds::button)
                s.pressed.insert(button);
            for (eng::Node* child : node->getChildren())
                walk(child);
        };
        walk(scene);
        s.plot = findNode<PlotPlayer>(scene);
        s.plotLines = s.plot ? fieldOf(*s.plot, "index") : 0;
        s.notebook = findNode<PemNote>(scene) != nullptr;
        s.paused = findNode<PauseUI>(scene) != nullptr;
        s.won = findNode<WinUI>(scene) != nullptr;
        s.lost = findNode<DeadUI>(scene) != nullptr;
    }
    const eng::MusicLoop* music = eng::AudioEngine::getInstance().getMusic();
    s.music = music ? std::string(music->name) : "";
    return s;
}

// --- the events --------------------------------------------------------------------------

// The same level, and not restarted in this frame (a restart clears the lists).
bool sameLevel(const State& a, const State& b) {
    return a.inLevel && b.inLevel && a.scene == b.scene && !(b.phase == 1 && a.phase != 1);
}
bool volley(const State& a, const State& b) {
    return sameLevel(a, b) &&
           std::any_of(b.bullets.begin(), b.bullets.end(),
                       [&](const auto& bullet) { return !a.bullets.count(bullet); });
}
// Of `hits` taken in a frame, whether one was not the killing one.
bool hitsBesidesTheKill(int hits, bool killed) {
    return hits - (killed ? 1 : 0) > 0;
}
// What the first level's enemies start with: the waves and the page carrier 15, the wall 1000;
// and the boss.
constexpr int kStartingHP[] = {15, 1000};
constexpr int kBossHP = 400;

bool enemySurvivesAHit(const State& a, const State& b) {
    // One shot down leaves the list in the same pass; it is still held here.
    for (const auto& [key, was] : a.enemies)
        if (hitsBesidesTheKill(was.hp - was.enemy->curHP, was.enemy->isDead && !was.dead))
            return true;
    // A wall enemy can be hit in the frame it comes on.
    for (const auto& [key, now] : b.enemies)
        if (!a.enemies.count(key) && !now.dead &&
            std::find(std::begin(kStartingHP), std::end(kStartingHP), now.hp) ==
                std::end(kStartingHP))
            return true;
    const int bossBefore = a.boss == b.boss ? a.bossHP : kBossHP; // it may be hit as it comes
    return b.boss && hitsBesidesTheKill(bossBefore - b.bossHP, b.bossDead && !a.bossDead);
}
bool enemyExplodes(const State& a, const State& b) {
    if (!sameLevel(a, b))
        return false;
    // Shot down, rammed or struck by Rok father: it leaves the list above the bottom edge. One
    // that dropped below the bottom just goes.
    for (const auto& [key, was] : a.enemies) {
        auto now = b.enemies.find(key);
        if (!was.dead &&
            (now == b.enemies.end() ? was.enemy->isDead || was.enemy->getPositionY() >= 0
                                    : now->second.dead))
            return true;
    }
    return false;
}
bool heroHit(const State& a, const State& b) {
    return sameLevel(a, b) && b.blood < a.blood && b.blood > 0;
}
bool heroDies(const State& a, const State& b) {
    return sameLevel(a, b) && b.heroDead && !a.heroDead;
}
bool whistle(const State& a, const State& b) {
    return sameLevel(a, b) && b.callRok < a.callRok;
}
bool pickup(const State& a, const State& b) {
    if (!sameLevel(a, b))
        return false;
    for (const auto& [key, was] : a.props)
        if (!b.props.count(key) && was.first->getPositionY() >= -20) // touched, not fallen out
            return true;
    return false;
}
bool dialogueAdvances(const State& a, const State& b) {
    return a.plot && (b.plot != a.plot || b.plotLines > a.plotLines);
}
bool notebookOpens(const State& a, const State& b) {
    return b.notebook && !a.notebook;
}
bool notebookCloses(const State& a, const State& b) {
    return a.notebook && !b.notebook && a.scene == b.scene;
}
bool bossArrives(const State& a, const State& b) {
    return b.boss && b.boss != a.boss;
}
bool bossDies(const State& a, const State& b) {
    return a.boss && a.boss == b.boss && b.bossDead && !a.bossDead;
}
bool victory(const State& a, const State& b) {
    return b.won && !a.won;
}
bool defeat(const State& a, const State& b) {
    return b.lost && !a.lost;
}
bool buttonFires(const State& a, const State& b) {
    // Held in the frame before and let go now; a release outside the button would count too,
    // but nobody here slides off a button.
    return std::any_of(a.pressed.begin(), a.pressed.end(),
                       [&](const auto& button) { return !b.pressed.count(button); });
}

using Row = e2e::CueRow<State>;

// Every cue of the level has its row: none sounds without an event of this table.
constexpr Row kRows[] = {
    {"a volley leaves the hero", volley, "heroShot", nullptr, true},
    {"an enemy takes a hit and lives", enemySurvivesAHit, "enemyHit", nullptr, true},
    {"an enemy explodes", enemyExplodes, "explosion", nullptr, true},
    {"the hero loses blood", heroHit, "heroHit", nullptr, true},
    {"the hero dies", heroDies, "heroDeath", nullptr, true},
    {"Rok father is called", whistle, "whistle", nullptr, true},
    {"the hero picks something up", pickup, "pickup", nullptr, true},
    {"a dialogue moves on", dialogueAdvances, "advance", nullptr, true},
    {"the notebook opens", notebookOpens, "notebookOpen", nullptr, true},
    {"the notebook closes", notebookCloses, "notebookClose", nullptr, true},
    {"the boss arrives", bossArrives, "bossEntrance", "boss", true},
    {"the boss dies", bossDies, "bossDeath", "level1", true},
    {"the level is won", victory, "victory", nullptr, true},
    {"the level is lost", defeat, "defeat", nullptr, true},
    {"a button fires", buttonFires, "button", nullptr, true},
};

class SoundCues : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RunConfig config = e2e::runConfig();
        config.sound = true;
        run = std::make_unique<platform::HeadlessRun>(config);
        ASSERT_TRUE(run->launched());
        run->step(2);
        last = observe();
        EXPECT_EQ(last.music, "home");
    }
    void TearDown() override { run.reset(); }

    // Checks the frame just run against the frame before.
    void check() {
        const State now = observe();
        e2e::checkCues<State>(kRows, last, now, run->frame() - 1, now.music, seen);
        if (now.inLevel && now.scene == last.scene && !now.boss) {
            EXPECT_EQ(now.music, "level1") << "frame " << run->frame() - 1;
        }
        last = now;
    }
    // Lets the autopilot play until `done` (at most `frames`).
    bool playUntil(Autopilot& pilot, const std::function<bool()>& done, long frames = 20000) {
        for (long i = 0; i < frames && !done(); ++i) {
            pilot.playFrame();
            check();
        }
        return done();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            run->step();
            check();
        }
    }

    // Taps the button showing `picture` and plays `frames` frames.
    void press(Autopilot& pilot, const char* picture, int frames = 3) {
        ASSERT_TRUE(pilot.tapButton(picture)) << picture;
        step(frames);
    }

    std::unique_ptr<platform::HeadlessRun> run;
    State last;
    std::map<std::string, int> seen;
};

TEST_F(SoundCues, FollowTheFirstLevelWonAndLost) {
    Autopilot pilot(*run);
    ASSERT_TRUE(playUntil(pilot, [&] { return findNode<WinUI>(last.scene) != nullptr; }))
        << pilot.lastAction();
    step(2);
    // The dump carries the same record as the engine.
    EXPECT_NE(run->dump().find("\"music\": \"level1\""), std::string::npos);

    // Home, then a level lost by ramming, restarted from the defeat and the pause overlays.
    press(pilot, "home290.png");
    EXPECT_EQ(last.music, "home");
    press(pilot, "level1_70.png");
    pilot.setStyle(Autopilot::Style::Kamikaze);
    ASSERT_TRUE(playUntil(pilot, [&] { return last.lost; })) << pilot.lastAction();
    step(2);
    press(pilot, "restart290.png");
    press(pilot, "pause2.png");
    press(pilot, "restart290.png");

    e2e::expectEverySeen<State>(kRows, seen);
}

} // namespace
