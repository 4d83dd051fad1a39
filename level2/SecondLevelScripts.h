// The second level's six story dialogues, numbered 21 to 26.
#pragma once

#include "story/Script.h"

// The script numbered `number`, or null for a number outside 21 to 26.
const Script* secondLevelScript(int number);
