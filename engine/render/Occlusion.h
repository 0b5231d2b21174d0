// Which rows of an upright copy stay in sight when opaque copies drawn later cover others.
#pragma once

#include <utility>
#include <vector>

namespace eng {
namespace render {

// Pixels [left, right) x [top, bottom) that a copy overwrites with opaque pixels whatever lay
// beneath; empty when top >= bottom.
struct Cover {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool empty() const { return top >= bottom || left >= right; }
};

// The runs of rows in [top, bottom), top to bottom, that none of `later` hides across the whole
// of columns [left, right). A cover narrower than the columns hides nothing: what is drawn stays
// one upright rectangle per run.
std::vector<std::pair<int, int>> uncoveredRows(int left, int right, int top, int bottom,
                                               const std::vector<Cover>& later,
                                               std::size_t firstLater);

}  // namespace render
}  // namespace eng
