// The third level's five story dialogues, line by line.
#pragma once

#include "story/Script.h"

// 1: the opening (phase 1), 2: before the copy boss (phase 2), 3: before the second wave
// (phase 3), 4: before the software boss (phase 4), 5: the ending (phase 50).
extern const Script kThirdScript1, kThirdScript2, kThirdScript3, kThirdScript4, kThirdScript5;
