// PNG output through libpng: fast zlib settings suit flat pictures, which compress well anyway.
#include "engine/platform/PngEncoder.h"

#include <png.h>

#include <cstdio>

namespace eng {
namespace {

// Writes rows of 8-bit RGBA pixels to a PNG file: writePngFile() checks the arguments and owns the
// file handle, while encode() drives libpng and frees its structures on every way out.
constexpr int kCompressionLevel = 3;

// libpng reports errors by a long jump back here; nothing with a destructor lives in this frame.
bool encode(std::FILE* file, const std::uint8_t* rgba, int width, int height, std::size_t stride) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A libpng error in any call below resumes here with a nonzero value; the file is left for the
    // caller to close.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_compression_level(png, kCompressionLevel);
    // Sub stores each byte as its difference from the same channel one pixel to the left: 200,
    // 200, 200 becomes 200, 0, 0, which deflates well.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba + static_cast<std::size_t>(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePngFile(const std::string& path, const std::uint8_t* rgba, int width, int height,
                  std::size_t stride) {
    if (width <= 0 || height <= 0 || rgba == nullptr)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool encoded = encode(file, rgba, width, height, stride);
    // Closed even after a failed encode. fclose writes out what is still buffered, so a full disk
    // may show only here.
    const bool closed = std::fclose(file) == 0;
    return encoded && closed;
}

}  // namespace eng
