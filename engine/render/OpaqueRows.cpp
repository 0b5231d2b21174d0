// Runs of see-through pixels per row, and the opaque bands they leave.
#include "engine/render/OpaqueRows.h"

#include <algorithm>

namespace eng {
namespace render {

// Turns a picture's alpha into runs of see-through pixels, so later questions about opacity need
// no pixels. The constructor lays the runs of all rows end to end and notes where each row starts;
// longestBand then walks the rows, asking rowIsOpaque about each.
OpaqueRows::OpaqueRows(const std::vector<std::uint8_t>& rgba, int width, int height)
    : height_(height) {
    rowStart_.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
        const std::uint8_t* alpha = rgba.data() + static_cast<std::size_t>(y) * width * 4 + 3;
        for (int x = 0; x < width;) {
            if (alpha[static_cast<std::size_t>(x) * 4] == 255) {
                ++x;
                continue;
            }
            // Alphas 255, 0, 9, 255 give the single run [1, 3).
            const int from = x;
            while (x < width && alpha[static_cast<std::size_t>(x) * 4] != 255)
                ++x;
            runs_.emplace_back(static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(x));
        }
    }
    // One closing entry past the last row, so that rowStart_[row + 1] is valid for that row too.
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

bool OpaqueRows::rowIsOpaque(int row, int left, int right) const {
    for (std::uint32_t i = rowStart_[static_cast<std::size_t>(row)];
         i < rowStart_[static_cast<std::size_t>(row) + 1]; ++i) {
        if (runs_[i].first < right && runs_[i].second > left)
            return false;
    }
    return true;
}

std::pair<int, int> OpaqueRows::longestBand(int left, int top, int right, int bottom) const {
    std::pair<int, int> best(top, top);
    top = std::max(top, 0);
    bottom = std::min(bottom, height_);
    int start = top;
    // The extra step at row == bottom closes a band that reaches the last row. The strict
    // comparison below keeps the upper of two equally long bands.
    for (int row = top; row <= bottom; ++row) {
        if (row < bottom && rowIsOpaque(row, left, right))
            continue;
        if (row - start > best.second - best.first)
            best = {start, row};
        start = row + 1;
    }
    return best;
}

}  // namespace render
}  // namespace eng
