// Decoding the common form of PNG picture, 8-bit RGBA without interlacing, with libdeflate's
// inflate, about twice as fast as libpng's.
#pragma once

#include <cstddef>

#include "engine/platform/PngDecoder.h"

namespace eng {

// Decodes `data` when it is a plain, well-formed 8-bit RGBA picture without interlacing of at
// most kMaxPngSide a side: chunk sizes and checksums right, IDAT chunks in one run, a zlib stream
// that fills the picture exactly and ends with the last IDAT, filter types 0 to 4, an IEND, and
// no critical chunk but IHDR, IDAT and IEND nor a tRNS chunk. The pixels are then those libpng
// gives. Anything else returns false and leaves `image` empty: the caller decodes it the general
// way, which decides whether it is a picture at all. Safe on any thread.
bool decodeCommonPng(const void* data, std::size_t size, DecodedImage& image);

}  // namespace eng
