// Fly-then-remove: a node runs a move, then a call that takes it away. Bullets, enemies, items
// and explosions of every level end like this.
#pragma once

#include "engine/Engine.h"

#include <functional>

// Runs `action` on `node`, then `then`.
void runThen(eng::Node* node, eng::FiniteTimeAction* action, std::function<void()> then);
