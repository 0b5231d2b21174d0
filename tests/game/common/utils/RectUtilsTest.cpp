// Overlap of two rectangles.
#include "common/utils/RectUtils.h"

#include <gtest/gtest.h>

namespace {

// Checks the common part of two rectangles and its area, for either argument order and down to
// pairs that do not meet.
TEST(RectUtils, OverlapAndItsArea) {
    struct Case {
        eng::Rect a;
        eng::Rect b;
        eng::Rect overlap;
        float area;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {4, 3, 10, 10}, {4, 3, 6, 7}, 42},
        {{4, 3, 10, 10}, {0, 0, 10, 10}, {4, 3, 6, 7}, 42},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}, 9},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}, 0},     // touching edges
        {{0, 0, 10, 10}, {12, 0, 5, 5}, {12, 0, -2, 5}, -10},  // disjoint: not clamped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intersectedRect(c.a, c.b), c.overlap);
        // Width is the nearer right edge minus the further left edge: 10 - 12 = -2 in the last
        // case, times 5 gives -10.
        EXPECT_FLOAT_EQ(intersectedArea(c.a, c.b), c.area);
    }
}

}  // namespace
