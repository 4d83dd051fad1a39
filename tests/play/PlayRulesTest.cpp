// The shared play rules the levels stand on: the hit-point rule with both lines of death, and
// the timeline runner's order of events and rules.
#include "play/HitPoints.h"
#include "play/Timeline.h"
#include "story/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HitPoints, EachLineOfDeathKillsOnItsOwnHits) {
    struct Case {
        int hp, damage;
        DeathLine line;
        bool kills;
        int left;
    };
    const Case cases[] = {
        {2, 1, DeathLine::ExactlyZero, false, 1},  {1, 1, DeathLine::ExactlyZero, true, 0},
        {0, 1, DeathLine::ExactlyZero, false, -1}, // past the line: counts on, no second death
        {1, 3, DeathLine::ExactlyZero, false, -2}, // jumps over 0
        {1, 1, DeathLine::ZeroOrBelow, true, 0},   {1, 3, DeathLine::ZeroOrBelow, true, -2},
        {0, 1, DeathLine::ZeroOrBelow, true, -1}, // dies again
        {5, 1, DeathLine::ZeroOrBelow, false, 4},
    };
    for (const Case& c : cases) {
        int hp = c.hp;
        bool dead = false;
        EXPECT_EQ(cutHitPoints(hp, dead, c.damage, c.line), c.kills) << c.hp << " - " << c.damage;
        EXPECT_EQ(hp, c.left);
        EXPECT_EQ(dead, c.kills);
    }
}

struct FakeLevel {
    int tick = 0;
    int phase = 1;
    std::vector<std::string> log;
};

void enter(FakeLevel& l) {
    l.log.push_back("action@" + std::to_string(l.tick));
}
void ruleOne(FakeLevel& l) {
    l.log.push_back("rule1");
    l.phase = 2; // the rule of phase 2 runs in the same step
}
void ruleTwo(FakeLevel& l) {
    l.log.push_back("rule2");
}
void play(FakeLevel& l, const Script& s) {
    l.log.push_back("dialogue " + std::string(s.lines->text));
}

constexpr ScriptLine kLine[] = {{0, 0, "hi"}};
constexpr Script kScript{kLine, 1};
constexpr TickEvent<FakeLevel> kEvents[] = {
    {1, 0, enter, &kScript},
    {1, 5, enter, nullptr}, // only the first event of a tick runs
    {3, 1, nullptr, nullptr},
};
constexpr PhaseRule<FakeLevel> kRules[] = {{1, ruleOne}, {2, ruleTwo}};

TEST(Timeline, EventThenItsDialogueThenTheRulesOfThePhaseAsItStandsAtEachTurn) {
    FakeLevel level;
    level.tick = 1;
    runTimeline(level, level.tick, level.phase, kEvents, kRules, play);
    EXPECT_EQ(level.log, (std::vector<std::string>{"action@1", "dialogue hi", "rule1", "rule2"}));
    EXPECT_EQ(level.phase, 2);

    level.log.clear();
    level.tick = 3; // enters phase 1 again
    runTimeline(level, level.tick, level.phase, kEvents, kRules, play);
    EXPECT_EQ(level.log, (std::vector<std::string>{"rule1", "rule2"}));

    static_assert(tickEntering<FakeLevel>(kEvents, 5) == 1);
    static_assert(tickEntering<FakeLevel>(kEvents, 9) == 0);
}

} // namespace
