// What each level's golden runs go through: the won route's moments, and the moment of the
// second run in the death-and-restart route. The one test body in GoldenRunTest.cpp plays them
// all; each level's table lives in its own file (GoldenRoutes1.cpp and on).
#pragma once

#include "engine/Engine.h"

#include <span>

namespace e2e {

struct GoldenMoment {
    const char* name;
    bool (*done)(); // reads the running scene
    int after;      // frames played on once `done` holds
};

struct GoldenLevel {
    const char* name;       // the golden files are <name>-won.txt and <name>-lost.txt
    const char* homeButton; // the home screen's button that opens it
    const char* wonAbout;
    const char* lostAbout;
    std::span<const GoldenMoment> won;
    GoldenMoment secondRun; // where the run after the first restart gets paused
};

const GoldenLevel& firstLevelGolden();
const GoldenLevel& secondLevelGolden();
const GoldenLevel& thirdLevelGolden();

// The scene that runs, and whether a dialogue, the notebook or the victory overlay is on it.
eng::Scene* runningScene();
bool dialogueShown();
bool notebookShown();
bool victoryShown();

} // namespace e2e
