// Subtracting the row runs of later covers from a copy's rows.
#include "engine/render/Occlusion.h"

#include <algorithm>

namespace eng {
namespace render {

// Finds which rows of a copy still need drawing: covers that span all its columns are clipped to
// its rows, the hidden runs are sorted, and one sweep downwards collects the gaps.
std::vector<std::pair<int, int>> uncoveredRows(int left, int right, int top, int bottom,
                                               const std::vector<Cover>& later,
                                               std::size_t firstLater) {
    std::vector<std::pair<int, int>> hidden;
    for (std::size_t i = firstLater; i < later.size(); ++i) {
        const Cover& cover = later[i];
        if (cover.empty() || cover.left > left || cover.right < right || cover.bottom <= top ||
            cover.top >= bottom)
            continue;
        hidden.emplace_back(std::max(cover.top, top), std::min(cover.bottom, bottom));
    }
    std::sort(hidden.begin(), hidden.end());
    std::vector<std::pair<int, int>> shown;
    int row = top;
    for (const auto& run : hidden) {
        if (run.first > row)
            shown.emplace_back(row, run.first);
        // The max stops a run nested in an earlier one from moving the sweep back: for rows 0 to
        // 10 with 1-8 and 2-4 hidden, row stays at 8 and the result is 0-1 and 8-10.
        row = std::max(row, run.second);
    }
    if (row < bottom)
        shown.emplace_back(row, bottom);
    return shown;
}

}  // namespace render
}  // namespace eng
