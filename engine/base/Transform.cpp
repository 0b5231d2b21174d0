// Inversion and rectangle bounds of affine transforms.
#include "engine/base/Transform.h"

#include <algorithm>

namespace eng {

// Inverts a transform through its determinant, and bounds a transformed rectangle by the extremes
// of its four corners. A determinant of exactly zero has no inverse and gives the identity, which
// the caller cannot tell from a real result.
Transform Transform::inverse() const {
    float determinant = a * d - b * c;
    if (determinant == 0.0f) {
        return identity();
    }
    float k = 1.0f / determinant;
    Transform result;
    result.a = k * d;
    result.b = -k * b;
    result.c = -k * c;
    result.d = k * a;
    // The translation is undone in the inverse's own scale: for a = d = 2 and tx = 10, k is 0.25
    // and tx becomes -5, so x' = 20 maps back to 5.
    result.tx = k * (c * ty - d * tx);
    result.ty = k * (b * tx - a * ty);
    return result;
}

Rect Transform::applyToRect(const Rect& rect) const {
    // Under rotation or skew any corner can become an extreme, so two opposite ones would not be
    // enough.
    Vec2 corners[] = {apply({rect.minX(), rect.minY()}), apply({rect.maxX(), rect.minY()}),
                      apply({rect.minX(), rect.maxY()}), apply({rect.maxX(), rect.maxY()})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

}  // namespace eng
