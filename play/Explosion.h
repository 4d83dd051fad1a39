// The six-frame explosion every level's heroes, enemies and bosses share: 0.1 s a frame,
// played once.
#pragma once

#include "engine/Engine.h"
#include "play/Sounds.h"

#include <functional>

eng::Animate* createExplosion();
// Plays the explosion on `node` with `sound`, then calls `then` (which takes the exploded
// object away).
void explodeThen(eng::Node* node, std::function<void()> then,
                 const eng::SoundCue& sound = sounds::explosion);
