// The first level's five story dialogues, line by line.
#pragma once

#include "story/Script.h"

// A: tick 1, B: tick 43, C: tick 70, D: tick 75, E: tick 80.
extern const Script kDialogueA, kDialogueB, kDialogueC, kDialogueD, kDialogueE;
