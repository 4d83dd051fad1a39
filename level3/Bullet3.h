// Bullet3: every bullet of the third level, the hero's and the bosses'. Carries a type (the
// level's right and wrong answers) and a damage, flies the move it is given and removes itself
// at the end.
//
// Types: 0 wrong (the hero's absorbed bullets, "eclipse.png"), 1 right or harmful, 5 the copy
// boss's right answers, 6 its wrong answers. What each does on a hit is the collision pass's.
#pragma once

#include "engine/Engine.h"

#include <cstddef>
#include <functional>

class Bullet3 : public eng::Sprite {
public:
    static Bullet3* creatBullet(const char* name);
    using eng::Sprite::init;
    bool init(const char* name);

    // Runs `action`, then deleteBullet().
    void setRunAction(eng::FiniteTimeAction* action);
    // Runs `action`, then `atEnd`, then deleteBullet().
    void setRunAction(eng::FiniteTimeAction* action, std::function<void()> atEnd);
    void deleteBullet();

    void setBulletType(int type) { bulletType = type; }
    int getBulletType() const { return bulletType; }
    int getBulletDamage() const { return bulletDamage; }

    void describeFields(eng::Fields& out) const override;

    int bulletDamage = 1; // every bullet of the game keeps 1
    int bulletType = 1;
};

// One bullet of a volley: it starts 20 points beside-and-above the firer's centre and flies
// 1000 points up (the hero) or down (the bosses), drifting sideways as it goes.
struct Shot {
    const char* frame; // null: the firer's own bullet picture
    int type;          // -1: the firer's own bullet type
    float dx;          // start beside the firer's centre
    float drift;       // sideways part of the move
    float driftOfW;    // more sideways drift, as a share of the window's width
    float seconds;
};

struct Volley {
    const Shot* shots;
    std::size_t count;
};

// The one-, two- and four-bullet patterns that the hero and the generic bosses share (by
// pattern number; 0 fires nothing).
extern const Volley kFourWayPatterns[4];

// What a volley's firer brings to it.
struct Firer {
    eng::Node* owner;            // the bullets become its children
    eng::RefList<Bullet3>* list; // and are appended here
    eng::Vec2 at;                // the firer's centre
    float rise;                  // +1000 up (the hero), -1000 down (the bosses)
    const char* frame;           // for shots that name none
    int type;                    // for shots that name none
    bool leaveListAtEnd;         // a bullet whose course ends leaves `list` too
};

// Makes, places, sends and lists every bullet of `volley`, in its order.
void fireVolley(const Firer& firer, const Volley& volley);
