// Classifying each tile by the alpha of its texels.
#include "engine/render/AlphaTiles.h"

#include <algorithm>

namespace eng {
namespace render {

// Reads each texel's alpha once and lowers two flags per tile, opaque and clear, from which the
// tile's kind follows; at() then looks kinds up by tile column and row. Sides are rounded up, so a
// width of 33 gives two columns, the second one texel wide.
AlphaTiles::AlphaTiles(const std::vector<std::uint8_t>& rgba, int width, int height)
    : columns_((width + kSide - 1) / kSide), rows_((height + kSide - 1) / kSide) {
    kinds_.assign(static_cast<std::size_t>(columns_) * rows_, Kind::Clear);
    std::vector<bool> opaque(kinds_.size(), true);
    std::vector<bool> clear(kinds_.size(), true);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* alpha = rgba.data() + static_cast<std::size_t>(y) * width * 4 + 3;
        const std::size_t rowStart = static_cast<std::size_t>(y / kSide) * columns_;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = alpha[static_cast<std::size_t>(x) * 4];
            const std::size_t tile = rowStart + static_cast<std::size_t>(x / kSide);
            if (a != 255)
                opaque[tile] = false;
            if (a != 0)
                clear[tile] = false;
        }
    }
    // A tile holds at least one texel, so both flags cannot survive; one that lost both is Mixed.
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        kinds_[i] = clear[i] ? Kind::Clear : opaque[i] ? Kind::Opaque : Kind::Mixed;
}

AlphaTiles::Kind AlphaTiles::at(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return Kind::Mixed;
    return kinds_[static_cast<std::size_t>(row) * columns_ + column];
}

}  // namespace render
}  // namespace eng
