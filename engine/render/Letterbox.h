// Fitting the director's frame into a target of another size: scaled evenly, centred, with bars.
#pragma once

#include <algorithm>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace eng {
namespace render {

// Target pixel = offset + frame pixel * scale, both with the origin top-left. The frame keeps
// its proportions, so a window resized to other proportions shows bars on two sides, and the
// same mapping read backwards puts a click where the drawing shows it.
struct Letterbox {
    float scale = 1;
    Vec2 offset;

    static Letterbox fit(const Size& frame, float targetWidth, float targetHeight) {
        if (frame.width <= 0 || frame.height <= 0 || targetWidth <= 0 || targetHeight <= 0)
            return {};
        const float scale = std::min(targetWidth / frame.width, targetHeight / frame.height);
        return {scale, Vec2((targetWidth - frame.width * scale) / 2,
                            (targetHeight - frame.height * scale) / 2)};
    }

    constexpr Vec2 toTarget(Vec2 framePoint) const { return offset + framePoint * scale; }
    constexpr Vec2 toFrame(Vec2 targetPoint) const { return (targetPoint - offset) / scale; }
};

}  // namespace render
}  // namespace eng
