// What the autopilot reads of the third level: its threats and the hero's box.
#pragma once

#include "engine/Engine.h"

#include <vector>

namespace e2e {

// The bullets that would hurt the hero or spoil his bullets: every generic boss bullet, both
// kinds of the software boss's, the copy boss's books and wrong answers, and its right answers
// once he has caught enough of them.
std::vector<eng::Node*> thirdThreats();
// The third level's hero box: 100 wide, 70 high, its lower edge at the hero's centre.
eng::Rect thirdHeroBox(eng::Vec2 at);

} // namespace e2e
