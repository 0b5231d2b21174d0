// Degree and radian conversions.
#pragma once

namespace eng {

// Converts angles with one multiplication; the factor is computed in double and narrowed to float
// once, so 180 degrees gives about 3.1415927.
constexpr double kPi = 3.14159265358979323846;

constexpr float degreesToRadians(float degrees) {
    return degrees * static_cast<float>(kPi / 180.0);
}
constexpr float radiansToDegrees(float radians) {
    return radians * static_cast<float>(180.0 / kPi);
}

}  // namespace eng
