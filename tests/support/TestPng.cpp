// PNG writing into memory with libpng.
#include "support/TestPng.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <fstream>

namespace testing_support {
namespace {

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

std::size_t rowBytesOf(const PngSpec& spec) {
    int channels = 1;
    switch (spec.colour) {
        case PngColour::Grey:
        case PngColour::Palette:
            break;
        case PngColour::GreyAlpha:
            channels = 2;
            break;
        case PngColour::Rgb:
            channels = 3;
            break;
        case PngColour::Rgba:
            channels = 4;
            break;
    }
    return (static_cast<std::size_t>(spec.width) * channels * spec.bitDepth + 7) / 8;
}

// The buffers belong to the caller so that nothing in this frame changes between setjmp and a
// jump back from libpng.
bool writeRows(png_structp png, png_infop info, const PngSpec& spec,
               std::vector<png_color>& palette, std::vector<png_bytep>& rows,
               std::vector<std::uint8_t>& out) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width),
                 static_cast<png_uint_32>(spec.height), spec.bitDepth,
                 static_cast<int>(spec.colour),
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (const auto& entry : spec.palette) {
        palette.push_back(png_color{entry[0], entry[1], entry[2]});
    }
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!spec.transparency.empty()) {
        png_set_tRNS(png, info, spec.transparency.data(),
                     static_cast<int>(spec.transparency.size()), nullptr);
    }
    png_write_info(png, info);
    const std::size_t rowBytes = rowBytesOf(spec);
    for (int y = 0; y < spec.height; ++y) {
        rows.push_back(const_cast<png_bytep>(spec.rows.data()) + rowBytes * y);
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeTestPng(const PngSpec& spec) {
    if (spec.rows.size() != rowBytesOf(spec) * static_cast<std::size_t>(spec.height)) {
        ADD_FAILURE() << "the rows do not fit the picture's size and format";
        return {};
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_color> palette;
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> out;
    const bool written = info != nullptr && writeRows(png, info, spec, palette, rows, out);
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(written) << "libpng could not write the test picture";
    return written ? out : std::vector<std::uint8_t>();
}

std::array<std::uint8_t, 4> testPixel(int x, int y) {
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
}

bool writeTestPng(const std::string& path, int width, int height) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto pixel = testPixel(x, y);
            spec.rows.insert(spec.rows.end(), pixel.begin(), pixel.end());
        }
    }
    const std::vector<std::uint8_t> bytes = encodeTestPng(spec);
    return !bytes.empty() && writeTestFile(path, bytes);
}

bool writeTestFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace testing_support
