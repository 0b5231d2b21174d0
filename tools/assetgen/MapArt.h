// One piece of the road map: sea, the countries' shores around their cities and the voyage's
// dotted route, drawn from the table the game places its markers and sails its ship by.
#pragma once

#include <cstdint>

#include "assetgen/Canvas.h"

namespace assetgen {

// `canvas` is the piece, filled with the sea's colour; its bottom edge lies `bottom` map units
// above the bottom of the whole map (map units are the piece's pixels, y up). What lies beyond
// the piece is left out, so the pieces stacked show one map. `seed` varies the waves.
void paintMapPiece(Canvas& canvas, float bottom, Rgba sea, std::uint32_t seed);

}  // namespace assetgen
