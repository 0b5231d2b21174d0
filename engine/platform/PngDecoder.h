// Decoding PNG pictures into 8-bit RGBA pixels: the common form with libdeflate, the rest with
// libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Pixels row by row from the top, four bytes (red, green, blue, alpha) each, not premultiplied.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

constexpr std::size_t kPngSignatureSize = 8;

// Whether the `size` bytes at `data` start with the PNG signature. The content decides, never
// the file name: packaged pictures named ".pvr.ccz" are PNGs inside.
bool isPng(const void* data, std::size_t size);

// The largest width or height decoded; larger pictures are refused before any pixel memory.
constexpr int kMaxPngSide = 8192;

// What decoding gave: the picture, or (with `image` empty) the reason it could not be had.
struct PngDecode {
    bool decoded = false;
    DecodedImage image;
    std::string error;
};

// Decodes the whole PNG picture in the `size` bytes at `data`. Palette, grey, 16-bit, interlaced
// and alpha-less inputs are expanded or stripped to 8-bit RGBA (missing alpha is opaque, a tRNS
// chunk becomes alpha). Logs nothing; safe on any thread.
//
// Plain 8-bit RGBA pictures without interlacing (every packaged picture) take a faster inflate
// (see PngFastPath.h); everything else, and anything unusual or damaged, goes through libpng,
// with the same pixels and the same failures as decodePngWithLibpng.
PngDecode decodePng(const void* data, std::size_t size);

// The same decoding through libpng alone, whatever the form; what decodePng's pixels are held to.
PngDecode decodePngWithLibpng(const void* data, std::size_t size);

}  // namespace eng
