// GameFlow: the flow between screens, in one table. Home leads to level 1, 2 or 3; a level won
// leads to the next in the ring 1 -> 2 -> 3 -> 1; home is where every return leads. A restart
// stays inside its level (it keeps the HUD), so it is the level's own, not a screen change.
#pragma once

#include "engine/Engine.h"

namespace gameflow {

constexpr int kLevelCount = 3;

// A new scene of level `number` (1 to kLevelCount), or null for any other number.
eng::Scene* createLevelScene(int number);
// The level after `number` in the ring.
int nextLevel(int number);
// Makes this flow the one the overlays ask (ScreenFlow); the launch and the tests call it.
void install();

} // namespace gameflow
