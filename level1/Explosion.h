// The six-frame explosion the hero, the enemies and the boss share: 0.1 s a frame, played once.
#pragma once

#include "engine/Engine.h"

eng::Animate* createExplosion();
