// Touch: one finger, in design points (origin bottom left).
#pragma once

#include "engine/core/Geometry.h"

namespace eng {

// Holds three positions that start out equal. moveTo shifts now_ into previous_ before storing the
// new point, so getDelta covers just the latest step, while start_ stays where the finger went
// down.
class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), now_(location) {}

    int getID() const { return id_; }
    Vec2 getLocation() const { return now_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return now_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = now_;
        now_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, now_;
};

} // namespace eng
