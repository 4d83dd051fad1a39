// The second level's sound cues against its events, as SoundCueTest does for the first: the
// autopilot plays it to victory and after every frame a table says which event must start
// which cue in that frame. The boss stages change the music both ways, and the boss call and
// the jingles sound only with their events.
#include "e2e/Autopilot.h"
#include "e2e/CueTable.h"
#include "e2e/E2eRun.h"

#include "level2/EnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/Isprite.h"
#include "level2/Item.h"
#include "level2/SecondLevel.h"
#include "story/PemNote.h"
#include "story/PlotPlayer.h"
#include "support/EngineFixture.h"
#include "level2/DeadUI2.h"
#include "level2/WinUI2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using tamtest::findNode;

// Compares snapshots of the running scene: observe() reduces the tree and the current music loop
// to a State, and the predicates below look at an earlier State a and a later State b to decide
// whether an event happened between them. kRows ties the predicates to cue names and music loops,
// and the test hands table and observer to the shared win-and-lose run. The wave predicates also
// read live enemies through pointers held in a, so they have to be evaluated right after the frame
// that produced b.
constexpr int kBossTags[] = {SecondLevel::kOpCourseTag, SecondLevel::kCET4Tag,
                             SecondLevel::kCET6Tag};

// The defaults stand for a frame with no running scene. Level and boss pointers are compared by
// identity only in the predicates here.
struct State {
    const SecondLevel* level = nullptr;
    int heroHP = 0;
    bool heroDead = false;
    // Held by reference so that a new bullet cannot take the address of a freed one and pass for
    // it in volley().
    std::set<eng::RefPtr<Item>> heroBullets;
    // hp and dead are copies from the moment of the snapshot, while enemy still leads to the live
    // object. The difference between the two is what the wave predicates measure.
    struct Seen {
        eng::RefPtr<Isprite> enemy; // held, so that no new enemy reuses its address
        int hp = 0;
        bool dead = false;
    };
    std::map<const Isprite*, Seen> waves; // the default layer's enemies
    const eng::Node* boss = nullptr;      // a boss stage's layer
    const PlotPlayer* plot = nullptr;
    long plotLines = 0;
    bool notebook = false, won = false, lost = false;
    std::string music;
};

// Takes the count from the "index" field the player reports about itself, or 0 if it reports none.
// The field has to hold a long long, or std::get throws.
long linesShown(const PlotPlayer& plot) {
    eng::Fields fields;
    plot.describeFields(fields);
    for (const auto& [key, value] : fields.items())
        if (key == "index")
            return long(std::get<long long>(value));
    return 0;
}

State observe() {
    State s;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene)
        return s;
    // Only the level's own data depends on this branch. Dialogue, notebook, overlays and music are
    // read further down in whatever scene is running.
    if (SecondLevel* level = findNode<SecondLevel>(scene)) {
        s.level = level;
        Isprite* hero = level->getHeroLayer()->getHero();
        s.heroHP = hero->getHP();
        s.heroDead = hero->isDead();
        for (Item* bullet : *level->getHeroBullets())
            s.heroBullets.insert(bullet);
        // With no default layer the map stays empty, and neither wave predicate can fire from this
        // snapshot.
        if (EnemyLayer* waves = level->getDefaultEnemyLayer())
            for (Isprite* enemy : *waves->getEnemyArray())
                s.waves[enemy] = {enemy, enemy->getHP(), enemy->isDead()};
        // There is room for one boss layer: if several tags were present, the last in kBossTags
        // would win.
        for (int tag : kBossTags)
            if (eng::Node* layer = level->getChildByTag(tag))
                s.boss = layer;
    }
    s.plot = findNode<PlotPlayer>(scene);
    s.plotLines = s.plot ? linesShown(*s.plot) : 0;
    s.notebook = findNode<PemNote>(scene) != nullptr;
    s.won = findNode<WinUI2>(scene) != nullptr;
    s.lost = findNode<DeadUI2>(scene) != nullptr;
    const eng::MusicLoop* music = eng::AudioEngine::getInstance().getMusic();
    s.music = music ? std::string(music->name) : "";
    return s;
}

// Two null levels do not count as the same one, so nothing is compared on the way into a level.
bool sameLevel(const State& a, const State& b) {
    return a.level && a.level == b.level;
}
// One unknown bullet is enough, and several in a frame still make one event. Bullets that vanished
// are ignored.
bool volley(const State& a, const State& b) {
    return sameLevel(a, b) && std::any_of(b.heroBullets.begin(), b.heroBullets.end(),
                                          [&](const auto& x) { return !a.heroBullets.count(x); });
}
// Leaves the fatal hit to heroDies(): a drop from 2 to 1 counts here, but a drop in the frame that
// sets the dead flag does not.
bool heroHit(const State& a, const State& b) {
    return sameLevel(a, b) && b.heroHP < a.heroHP && !b.heroDead;
}
bool heroDies(const State& a, const State& b) {
    return sameLevel(a, b) && b.heroDead && !a.heroDead;
}
// Needs nothing from b, because the held enemy gives its present HP even after leaving the list:
// recorded 3, now 2 and not dead makes a hit.
bool waveEnemyTakesAHit(const State& a, const State&) {
    for (const auto& [key, was] : a.waves)
        if (was.enemy->getHP() < was.hp && !was.enemy->isDead())
            return true;
    return false;
}
// Asks for lost HP as well as a new dead flag, so an enemy that dies without losing HP is not
// taken as shot down.
bool waveEnemyShotDown(const State& a, const State&) {
    for (const auto& [key, was] : a.waves)
        if (was.enemy->isDead() && !was.dead && was.enemy->getHP() < was.hp)
            return true;
    return false;
}
// Also fires when one boss layer directly replaces another, a change that bossStageEnds() ignores
// because it wants no boss layer at all in b.
bool bossArrives(const State& a, const State& b) {
    return b.boss && b.boss != a.boss;
}
bool bossStageEnds(const State& a, const State& b) {
    return sameLevel(a, b) && a.boss && !b.boss;
}
bool notebookOpens(const State& a, const State& b) {
    return b.notebook && !a.notebook;
}

using Row = e2e::CueRow<State>;

// The boss rows form a pair: the first names the loop "boss", the second has no cue and only names
// the return to "level2".
constexpr Row kRows[] = {
    {"a volley leaves the hero", volley, "heroShot", nullptr, true},
    {"the hero is hurt", heroHit, "heroHit", nullptr, false},
    {"the hero dies", heroDies, "heroDeath", nullptr, false},
    {"an enemy of the waves takes a hit and lives", waveEnemyTakesAHit, "enemyHit", nullptr, false},
    {"an enemy of the waves is shot down", waveEnemyShotDown, "explosion", nullptr, false},
    {"a boss stage begins", bossArrives, "bossEntrance", "boss", true},
    {"a boss stage ends", bossStageEnds, nullptr, "level2", false},
    {"a dialogue moves on", e2e::dialogueMovesOn<State>, "advance", nullptr, false},
    {"the notebook opens", notebookOpens, "notebookOpen", nullptr, true},
    {"the level is won", e2e::turnsOn<State, &State::won>, "victory", nullptr, true},
    {"the level is lost", e2e::turnsOn<State, &State::lost>, "defeat", nullptr, true},
};

TEST(SecondLevelSoundCues, FollowTheLevelWonAndLost) {
    platform::RunConfig config = e2e::runConfig();
    config.sound = true;
    platform::HeadlessRun run(config);
    ASSERT_TRUE(run.launched());
    run.step(2);
    e2e::playWonAndLost<State>(run, "level2_70.png", kRows, observe,
                               [](const State& now, long frame) {
                                   // Between the boss stages, the level's own loop.
                                   if (now.level && !now.boss && !now.lost) {
                                       // Won frames are not exempt, so the level's loop must still
                                       // be the current music under the victory overlay.
                                       EXPECT_EQ(now.music, "level2") << "frame " << frame;
                                   }
                               });
}

} // namespace
