// An axis-aligned rectangle: origin (lower-left in scene space) and size.
#pragma once

#include <algorithm>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace eng {

// Stores an origin and a size and works out the edges on demand; the point test, intersection and
// union all use those edges. Sizes are not normalised: with a negative width maxX() lies below
// minX(), and no point is inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y), size(width, height) {}
    constexpr Rect(Vec2 originValue, Size sizeValue) : origin(originValue), size(sizeValue) {}

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }

    // Edges count as inside.
    constexpr bool containsPoint(Vec2 point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    // Rectangles that only touch along an edge intersect.
    constexpr bool intersectsRect(const Rect& other) const {
        // Two rectangles are apart when one ends before the other begins on either axis. With x
        // ranges 0 to 10 and 10 to 20, 10 < 10 is false, so they intersect if their y ranges also
        // meet.
        return !(maxX() < other.minX() || other.maxX() < minX() || maxY() < other.minY() ||
                 other.maxY() < minY());
    }
    // The smallest rectangle around both, including any gap: (0, 0, 10, 10) and (20, 5, 10, 10)
    // give (0, 0, 30, 15). Empty rectangles get no special treatment, so a zero-sized one at (0,
    // 0) still stretches the result to that point.
    Rect unionWith(const Rect& other) const {
        float left = std::min(minX(), other.minX());
        float bottom = std::min(minY(), other.minY());
        float right = std::max(maxX(), other.maxX());
        float top = std::max(maxY(), other.maxY());
        return {left, bottom, right - left, top - bottom};
    }
    constexpr bool operator==(const Rect& other) const {
        return origin == other.origin && size == other.size;
    }
    constexpr bool operator!=(const Rect& other) const { return !(*this == other); }
};

}  // namespace eng
