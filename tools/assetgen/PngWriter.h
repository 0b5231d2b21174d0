// Writes a canvas as an 8-bit RGBA PNG file without time stamps, so equal canvases give equal
// bytes.
#pragma once

#include <string>

#include "assetgen/Canvas.h"

namespace assetgen {

// Writes `canvas` to `path`, replacing any file there; throws std::runtime_error on failure.
void writePng(const Canvas& canvas, const std::string& path);

}  // namespace assetgen
