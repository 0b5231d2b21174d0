// Writing 8-bit RGBA pixels as a PNG file with libpng.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Writes `height` rows of `width` RGBA pixels (straight alpha, rows from the top, `stride` bytes
// from one row to the next) to `path`, replacing any file there. No time chunk is written, so
// equal pixels give equal bytes. Returns false when the file cannot be made or written. Logs
// nothing; safe on any thread.
bool writePngFile(const std::string& path, const std::uint8_t* rgba, int width, int height,
                  std::size_t stride);

}  // namespace eng
