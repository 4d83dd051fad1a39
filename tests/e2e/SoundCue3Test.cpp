// The third level's sound cues against its events, as SoundCueTest does for the first: the
// autopilot plays it to victory and, from home again, to a defeat by ramming; after every
// frame a table says which event must start which cue in that frame. The boss fights change
// the music both ways; the boss call, its fall and the jingles sound only with their events.
#include "e2e/Autopilot.h"
#include "e2e/CueTable.h"
#include "e2e/E2eRun.h"

#include "level3/CopyBoss.h"
#include "level3/Hero3.h"
#include "level3/SoftwareBoss.h"
#include "level3/ThirdPhase.h"
#include "level3/ThirdPhaseController.h"
#include "story/PlotPlayer.h"
#include "support/EngineFixture.h"
#include "level3/DeadUI3.h"
#include "level3/WinUI3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using tamtest::findNode;

struct State {
    const ThirdPhaseController* level = nullptr;
    int phase = 0;
    int heroHP = 0;
    std::set<eng::RefPtr<eng::Node>> heroBullets;
    const eng::Node* boss = nullptr; // the copy or the software boss, while it fights
    const PlotPlayer* plot = nullptr;
    long plotLines = 0;
    bool won = false, lost = false;
    std::string music;
};

State observe() {
    State s;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene)
        return s;
    if (ThirdPhaseController* level =
            findNode<ThirdPhase>(scene) ? ThirdPhaseController::getshare() : nullptr) {
        s.level = level;
        s.phase = level->currentPhase;
        if (Hero3* hero = level->hero()) {
            s.heroHP = hero->getCurHP();
            for (eng::Node* bullet : *hero->getBulletArray())
                s.heroBullets.insert(bullet);
        }
        if (level->copyBoss && !level->copyBoss->isDead)
            s.boss = level->copyBoss;
        if (level->softwareBoss && !level->softwareBoss->isDead)
            s.boss = level->softwareBoss;
    }
    s.plot = findNode<PlotPlayer>(scene);
    if (s.plot) {
        eng::Fields fields;
        s.plot->describeFields(fields);
        for (const auto& [key, value] : fields.items())
            if (key == "index")
                s.plotLines = long(std::get<long long>(value));
    }
    s.won = findNode<WinUI3>(scene) != nullptr;
    s.lost = findNode<DeadUI3>(scene) != nullptr;
    const eng::MusicLoop* music = eng::AudioEngine::getInstance().getMusic();
    s.music = music ? std::string(music->name) : "";
    return s;
}

bool sameLevel(const State& a, const State& b) {
    return a.level && a.level == b.level && !(b.phase == 1 && a.phase != 1);
}
bool volley(const State& a, const State& b) {
    return sameLevel(a, b) && std::any_of(b.heroBullets.begin(), b.heroBullets.end(),
                                          [&](const auto& x) { return !a.heroBullets.count(x); });
}
bool heroHit(const State& a, const State& b) {
    return sameLevel(a, b) && b.heroHP < a.heroHP && b.heroHP > 0;
}
bool heroDies(const State& a, const State& b) {
    return sameLevel(a, b) && b.heroHP < a.heroHP && b.heroHP <= 0;
}
bool bossArrives(const State& a, const State& b) {
    return b.boss && b.boss != a.boss;
}
bool bossBeaten(const State& a, const State& b) {
    // The level moves on from a fight (phase 2 or 4) when its boss is beaten: to the next
    // wave, or after the software boss to the ending (50).
    return sameLevel(a, b) && (a.phase == 2 || a.phase == 4) &&
           (b.phase == a.phase + 1 || b.phase == 50);
}

using Row = e2e::CueRow<State>;

constexpr Row kRows[] = {
    {"a volley leaves the hero", volley, "heroShot", nullptr, true},
    {"the hero is hurt", heroHit, "heroHit", nullptr, false},
    {"the hero dies", heroDies, "heroDeath", nullptr, false},
    {"a boss fight begins", bossArrives, "bossEntrance", "boss", true},
    {"a boss is beaten", bossBeaten, "bossDeath", "level3", true},
    {"a dialogue moves on", e2e::dialogueMovesOn<State>, "advance", nullptr, false},
    {"the level is won", e2e::turnsOn<State, &State::won>, "victory", nullptr, true},
    {"the level is lost", e2e::turnsOn<State, &State::lost>, "defeat", nullptr, true},
};

TEST(ThirdLevelSoundCues, FollowTheLevelWonAndLost) {
    platform::RunConfig config = e2e::runConfig();
    config.sound = true;
    srand48(11); // the third level never seeds the generator
    platform::HeadlessRun run(config);
    ASSERT_TRUE(run.launched());
    run.step(2);
    e2e::playWonAndLost<State>(run, "level3_70.png", kRows, observe,
                               [](const State& now, long frame) {
                                   // Between the fights, the level's own loop.
                                   if (now.level && !now.boss && now.phase != 2 && now.phase != 4) {
                                       EXPECT_EQ(now.music, "level3") << "frame " << frame;
                                   }
                               });
}

} // namespace
