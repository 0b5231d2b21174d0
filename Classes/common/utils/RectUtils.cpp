// Overlap of two rectangles, used to find the card a dropped card covers most.
#include "common/utils/RectUtils.h"

#include <algorithm>

eng::Rect intersectedRect(const eng::Rect& a, const eng::Rect& b) {
    float x = std::max(a.minX(), b.minX());
    float y = std::max(a.minY(), b.minY());
    float width = std::min(a.maxX(), b.maxX()) - x;
    float height = std::min(a.maxY(), b.maxY()) - y;
    return eng::Rect(x, y, width, height);
}

float intersectedArea(const eng::Rect& a, const eng::Rect& b) {
    eng::Rect overlap = intersectedRect(a, b);
    return overlap.size.width * overlap.size.height;
}
