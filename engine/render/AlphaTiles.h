// A picture cut into square tiles, each see-through, opaque or mixed, so that copies skip the
// see-through ones and copy the opaque ones without blending.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {
namespace render {

// Scenery pictures are mostly empty sky around opaque shapes; the software renderer would blend
// every one of their pixels.
class AlphaTiles {
  public:
    static constexpr int kSide = 32;
    enum class Kind : std::uint8_t { Clear, Opaque, Mixed };

    AlphaTiles() = default;
    // From RGBA pixels, rows from the top.
    AlphaTiles(const std::vector<std::uint8_t>& rgba, int width, int height);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The tile holding texel (x, y); Mixed outside the picture.
    Kind at(int column, int row) const;

  private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Kind> kinds_;
};

}  // namespace render
}  // namespace eng
