// Script: a story dialogue as constant data, line by line, and the one way the levels play it.
#pragma once

#include "engine/Engine.h"
#include "story/PlotItem.h"

#include <cstddef>

struct ScriptLine {
    int speaker;  // 1 = the hero, 0 = the narrator
    int portrait; // the number of the speaker's picture
    const char* text;
};

struct Script {
    const ScriptLine* lines;
    std::size_t count;
};

// The lines of `dialogue` as a new heap script, for a dialogue player to own.
PlotScript* buildPlotScript(const Script& dialogue);

// Builds the dialogue (Plot) of `dialogue`, adds it to the level's root with z 20 and pauses
// `level` (the root's child with tag 1, which the dialogue resumes when it ends).
void showDialogue(eng::Node* root, eng::Node* level, const Script& dialogue);
