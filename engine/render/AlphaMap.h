// Where a picture lets light through, as the software renderer's copies use it.
#pragma once

#include <vector>

#include "engine/render/AlphaTiles.h"
#include "engine/render/OpaqueRows.h"

namespace eng {
namespace render {

// Rows for the bands that blending can skip and that hide what lies beneath (exact to the row);
// tiles for the see-through and opaque parts of the rest.
struct AlphaMap {
    AlphaMap() = default;
    AlphaMap(const std::vector<std::uint8_t>& rgba, int width, int height)
        : rows(rgba, width, height), tiles(rgba, width, height) {}

    OpaqueRows rows;
    AlphaTiles tiles;
};

}  // namespace render
}  // namespace eng
