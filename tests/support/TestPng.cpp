// PNG writing into memory with libpng.
#include "support/TestPng.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <fstream>

namespace testing_support {
namespace {

// Encodes pictures as PNG bytes in memory through libpng's write callbacks, and can store them in
// a file. encodeTestPng() checks the packed rows against the size and format, creates libpng's
// structs and calls writeRows(), which sets up the header and optional chunks before the pixels.
// libpng reports an error by jumping back into writeRows(), so the buffers and structs belong to
// encodeTestPng(), which cleans up on both paths. writeTestPng() sends testPixel() values along
// the same route.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given explicitly because libpng replaces a null flush callback with one that treats the output
// pointer as a FILE.
void flushNothing(png_structp) {}

// Bytes in one packed row, rounded up to a whole byte. Ten grey pixels of 1 bit take (10 + 7) / 8
// = 2 bytes; three RGB pixels of 16 bits take 144 bits, 18 bytes. A palette picture stores one
// index per pixel, hence one channel.
std::size_t rowBytesOf(const PngPicture& source) {
    int channels = 1;
    switch (source.colour) {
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
    return (static_cast<std::size_t>(source.width) * channels * source.bitDepth + 7) / 8;
}

// The buffers belong to the caller so that nothing in this frame changes between setjmp and a
// jump back from libpng.
bool writeRows(png_structp png, png_infop info, const PngPicture& source,
               std::vector<png_color>& palette, std::vector<png_bytep>& rows,
               std::vector<std::uint8_t>& out) {
    // Returns 0 when first called; a later libpng error lands here again with a nonzero value, so
    // the libpng calls that can fail come after it.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(source.width),
                 static_cast<png_uint_32>(source.height), source.bitDepth,
                 static_cast<int>(source.colour),
                 source.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (const auto& entry : source.palette) {
        palette.push_back(png_color{entry[0], entry[1], entry[2]});
    }
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!source.transparency.empty()) {
        png_set_tRNS(png, info, source.transparency.data(),
                     static_cast<int>(source.transparency.size()), nullptr);
    }
    if (source.filters != 0) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, source.filters);
    }
    // Writes the header, palette and transparency, so these must be set by now.
    png_write_info(png, info);
    const std::size_t rowBytes = rowBytesOf(source);
    for (int y = 0; y < source.height; ++y) {
        // The pointers refer into source.rows without copying. The cast only satisfies libpng's
        // parameter type: it copies each row before working on it.
        rows.push_back(const_cast<png_bytep>(source.rows.data()) + rowBytes * y);
    }
    // Takes all rows at once because an interlaced picture goes over them in several passes, which
    // this call handles itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeTestPng(const PngPicture& source) {
    // libpng reads as many bytes as the header implies, so a short `rows` would be read past its
    // end.
    if (source.rows.size() != rowBytesOf(source) * static_cast<std::size_t>(source.height)) {
        ADD_FAILURE() << "the rows do not fit the picture's size and format";
        return {};
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_color> palette;
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> out;
    const bool written = info != nullptr && writeRows(png, info, source, palette, rows, out);
    // Runs after success and failure alike, and accepts structs that could not be created.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(written) << "libpng could not write the test picture";
    return written ? out : std::vector<std::uint8_t>();
}

std::array<std::uint8_t, 4> testPixel(int x, int y) {
    // The casts keep the low 8 bits, so colours repeat every 256 pixels: x = 300 gives red 44.
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
}

bool writeTestPng(const std::string& path, int width, int height) {
    PngPicture source;
    source.width = width;
    source.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto pixel = testPixel(x, y);
            // Appends row by row from the top, four bytes a pixel, to match PngPicture's default
            // of 8-bit RGBA.
            source.rows.insert(source.rows.end(), pixel.begin(), pixel.end());
        }
    }
    const std::vector<std::uint8_t> bytes = encodeTestPng(source);
    // An empty result means encoding failed, and then no file is created.
    return !bytes.empty() && writeTestFile(path, bytes);
}

bool writeTestFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Replaces an existing file. If opening fails, the write does nothing and the result is false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace testing_support
