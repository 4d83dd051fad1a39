// The second level's six story dialogues, numbered 21 to 26.
#pragma once

#include "story/PlotItem.h"

struct Script;

// The script numbered `number`, or null for a number outside 21 to 26.
const Script* secondLevelScript(int number);
// A new heap copy of `script` for a dialogue player to own.
PlotScript* buildPlotScript(const Script& script);
