// Where a picture lets nothing through, row by row, so that copies can skip blending there.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace eng {
namespace render {

// The software renderer blends a picture several times slower than it copies one, and most
// pictures (cards, panels, backgrounds) are opaque but for their edges: a copy is drawn as a
// band copied without blending between the parts that blend.
class OpaqueRows {
  public:
    OpaqueRows() = default;
    // From RGBA pixels, rows from the top.
    OpaqueRows(const std::vector<std::uint8_t>& rgba, int width, int height);

    // Every pixel has alpha 255.
    bool isOpaque() const { return runs_.empty() && height_ > 0; }
    // The longest run of rows [first, second) inside rows [top, bottom) whose pixels in
    // columns [left, right) all have alpha 255; first == second when there is none.
    std::pair<int, int> longestBand(int left, int top, int right, int bottom) const;

  private:
    bool rowIsOpaque(int row, int left, int right) const;

    int height_ = 0;
    // The runs of row y (pixels that let something through, [from, to), left to right) are
    // runs_[rowStart_[y]] to runs_[rowStart_[y + 1]].
    std::vector<std::uint32_t> rowStart_;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> runs_;
};

}  // namespace render
}  // namespace eng
