// Points, sizes and axis-aligned rectangles in design points (origin bottom left, y up).
#pragma once

#include <algorithm>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // `o` is a copy, so `v += v` doubles both fields: changing x first cannot disturb the y still
    // to be added.
    constexpr Vec2& operator+=(Vec2 o) { return x += o.x, y += o.y, *this; }
    // Compares the floats exactly, with no tolerance: results that differ by a rounding step are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Nothing normalises the size. With a negative width getMaxX lies left of getMinX, and
// containsPoint is then false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Closed intervals: rectangles that only touch at an edge intersect.
    constexpr bool intersectsRect(const Rect& o) const {
        // Looks for a gap on either axis and negates the answer. Spans 0 to 10 and 10 to 15 meet,
        // since 10 < 10 is false; a second span starting at 11 leaves a gap.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace eng
