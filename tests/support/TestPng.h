// Small PNG pictures written with libpng, for tests of picture loading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// libpng's colour type numbers.
enum class PngColour { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// A picture in its stored form: `rows` holds the packed samples of every row, top first, as the
// format lays them out (16-bit samples big-endian, sub-byte samples packed from the high bit).
struct PngPicture {
    int width = 1;
    int height = 1;
    PngColour colour = PngColour::Rgba;
    int bitDepth = 8;
    bool interlaced = false;
    int filters = 0;  // libpng's PNG_FILTER_* bits for the rows; 0: libpng's own choice
    std::vector<std::uint8_t> rows;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> transparency;  // tRNS: alpha per palette entry
};

// The PNG file bytes of `source`; empty, failing the test, when `rows` does not fit the size and
// format or libpng refuses the picture.
std::vector<std::uint8_t> encodeTestPng(const PngPicture& source);

// The pixel (x, y) of the pictures writeTestPng makes: red x, green y, blue 7, alpha 255.
std::array<std::uint8_t, 4> testPixel(int x, int y);

// Writes a `width` x `height` 8-bit RGBA PNG of testPixel() to `path`, whatever its name ends
// in. Returns whether the file was written.
bool writeTestPng(const std::string& path, int width, int height);

// Writes `bytes` to `path`; returns whether it worked.
bool writeTestFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace testing_support
