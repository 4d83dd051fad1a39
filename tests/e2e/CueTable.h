// CueTable: the check the levels' sound tests share. A level's test reads its own State from
// the tree after every frame and gives a table of rows: an event seen between two States, the
// cue it must start in that frame and the music loop playing after it. checkCues() compares
// one frame; the other way round, a cue of a row marked `only` must have an event of its
// table in that frame, so that it never sounds without a reason.
#pragma once

#include "e2e/Autopilot.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace e2e {

template <class State> struct CueRow {
    const char* event;
    bool (*happened)(const State& before, const State& after);
    const char* cue;   // started in that frame; null: none is asked for
    const char* music; // the loop playing after it; null: any
    bool only;         // the cue sounds with an event of the table only
};

// Checks the frame `frame` (the one just run) against the one before; counts in `seen` the
// events that happened.
template <class State>
void checkCues(std::span<const CueRow<State>> rows, const State& before, const State& after,
               long frame, const std::string& music, std::map<std::string, int>& seen) {
    const std::vector<std::string> cues = tamtest::cuesOfTheFrame();
    auto heard = [&](const char* cue) {
        return std::find(cues.begin(), cues.end(), cue) != cues.end();
    };
    std::set<std::string> explained;
    for (const CueRow<State>& row : rows) {
        if (!row.happened(before, after))
            continue;
        ++seen[row.event];
        if (row.cue) {
            explained.insert(row.cue);
            EXPECT_TRUE(heard(row.cue))
                << row.event << " in frame " << frame << " without " << row.cue;
        }
        if (row.music) {
            EXPECT_EQ(music, row.music) << row.event << " in frame " << frame;
        }
    }
    for (const CueRow<State>& row : rows) {
        if (row.only && row.cue && heard(row.cue)) {
            EXPECT_TRUE(explained.count(row.cue))
                << row.cue << " in frame " << frame << " with no event of its table";
        }
    }
}

// Every row's event happened at least once in the run.
template <class State>
void expectEverySeen(std::span<const CueRow<State>> rows, std::map<std::string, int>& seen) {
    for (const CueRow<State>& row : rows)
        EXPECT_GT(seen[row.event], 0) << "the run never saw: " << row.event;
}

// Events most States have: a flag that turns on (an overlay comes), a dialogue that moves on
// (its player goes, or shows one more line).
template <class State, bool State::*flag> bool turnsOn(const State& a, const State& b) {
    return b.*flag && !(a.*flag);
}
template <class State> bool dialogueMovesOn(const State& a, const State& b) {
    return a.plot && (b.plot != a.plot || b.plotLines > a.plotLines);
}

// The autopilot plays the level behind `homeButton` to victory, then from home, by ramming, to
// a defeat; every frame is checked against `rows`, and by `alsoCheck` (the level's music
// between its fights). State has `won`, `lost` and `music`.
template <class State>
void playWonAndLost(platform::HeadlessRun& run, const char* homeButton,
                    std::span<const CueRow<State>> rows, State (*observe)(),
                    void (*alsoCheck)(const State& now, long frame)) {
    Autopilot pilot(run);
    pilot.setHomeButton(homeButton);
    State last = observe();
    std::map<std::string, int> seen;
    auto playUntil = [&](bool State::*done) {
        for (long frame = 0; frame < 60000 && !(last.*done); ++frame) {
            pilot.playFrame();
            const State now = observe();
            checkCues<State>(rows, last, now, run.frame() - 1, now.music, seen);
            alsoCheck(now, run.frame() - 1);
            last = now;
        }
        return last.*done;
    };
    ASSERT_TRUE(playUntil(&State::won)) << pilot.lastAction();
    ASSERT_TRUE(pilot.tapButton("home290.png"));
    run.step(3);
    pilot.setStyle(Autopilot::Style::Kamikaze);
    last = observe();
    ASSERT_TRUE(playUntil(&State::lost)) << pilot.lastAction();
    expectEverySeen<State>(rows, seen);
}

} // namespace e2e
