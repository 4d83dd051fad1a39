// The first level's five story dialogues, line by line.
#pragma once

#include <cstddef>

struct ScriptLine {
    int speaker;  // 1 = the hero, 0 = the narrator
    int portrait; // always 0 in this level
    const char* text;
};

struct Script {
    const ScriptLine* lines;
    std::size_t count;
};

// A: tick 1, B: tick 43, C: tick 70, D: tick 75, E: tick 80.
extern const Script kDialogueA, kDialogueB, kDialogueC, kDialogueD, kDialogueE;
