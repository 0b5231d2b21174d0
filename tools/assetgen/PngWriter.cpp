// PNG output through libpng: fast zlib settings suit the flat generated art, which compresses
// well anyway, and no time chunk is written.
#include "assetgen/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kCompressionLevel = 3;

// libpng reports errors by a long jump back here; nothing with a destructor lives in this frame.
bool encode(std::FILE* file, const Canvas& canvas) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    const std::uint8_t* row = canvas.pixels().data();
    const std::size_t stride = static_cast<std::size_t>(canvas.width()) * 4;
    for (int y = 0; y < canvas.height(); ++y, row += stride) {
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void writePng(const Canvas& canvas, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot create " + path);
    }
    const bool encoded = encode(file, canvas);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace assetgen
