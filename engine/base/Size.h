// A width and a height.
#pragma once

namespace eng {

// Holds a width and a height with no check on sign, and scales both by one factor. Equality is
// exact, so sizes that differ only by rounding are unequal.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(Size other) const {
        return width == other.width && height == other.height;
    }
    constexpr bool operator!=(Size other) const { return !(*this == other); }
};

}  // namespace eng
