// Three- and four-byte colours.
#pragma once

#include <cstdint>

namespace eng {

// Holds colours as 8-bit channels that default to 255, so a default Rgb is white and a default
// Rgba is opaque white. Channels are stored as given, and equality compares them all.
struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Rgb() = default;
    constexpr Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : r(red), g(green), b(blue) {}
    constexpr bool operator==(Rgb o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Rgb o) const { return !(*this == o); }

    static constexpr Rgb white() { return {255, 255, 255}; }
    static constexpr Rgb black() { return {0, 0, 0}; }
    static constexpr Rgb grey() { return {166, 166, 166}; }
};

struct Rgba {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Rgba() = default;
    constexpr Rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // The alpha does not scale the colour channels, so rgb() gives back exactly the colour passed
    // in.
    constexpr Rgba(Rgb colour, std::uint8_t alpha)
        : r(colour.r), g(colour.g), b(colour.b), a(alpha) {}
    constexpr Rgb rgb() const { return {r, g, b}; }
    // Alpha takes part, and the colour channels still count when alpha is 0: two fully transparent
    // colours can be unequal.
    constexpr bool operator==(Rgba o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Rgba o) const { return !(*this == o); }
};

}  // namespace eng
