// A two-float vector: points, offsets and anchors.
#pragma once

#include <cmath>

namespace eng {

// Arithmetic on a pair of floats, passed and returned by value; the compound assignments,
// inequality and distance are built on the basic operators, so a change to one of those reaches
// them too.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked: with IEEE floats a 0 gives infinities, or NaN for a component
    // that is itself 0.
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    // Compares exactly, with no tolerance, so positions that differ only by rounding are unequal.
    constexpr bool operator==(Vec2 other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(Vec2 other) const { return !(*this == other); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 other) const { return (*this - other).length(); }
};

}  // namespace eng
