// The hit-point rule of everything the levels shoot at: a hit takes its damage from curHP, and
// the hit that reaches the level's line of death kills. The first level kills only on the hit
// to exactly 0 (later hits count on below it); the third on any hit that leaves 0 or less.
#pragma once

#include "play/Sounds.h"

enum class DeathLine {
    ExactlyZero,
    ZeroOrBelow,
};

// Takes `damage` from `curHP`; true (and `isDead` set) when this hit kills by `line`. It does
// not look at `isDead` first: the caller decides what a dead target still takes. A hit that
// does not kill sounds; the killing one is heard in the explosion.
inline bool cutHitPoints(int& curHP, bool& isDead, int damage, DeathLine line) {
    curHP -= damage;
    const bool kills = line == DeathLine::ExactlyZero ? curHP == 0 : curHP <= 0;
    if (kills)
        isDead = true;
    else
        playSound(sounds::enemyHit);
    return kills;
}
