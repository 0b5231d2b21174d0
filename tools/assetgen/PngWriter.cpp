// PNG output through libpng's simplified writing interface.
#include "assetgen/PngWriter.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace assetgen {

void writePng(const Canvas& canvas, const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA;
    const int written = png_image_write_to_file(&image, path.c_str(), 0, canvas.pixels().data(),
                                                0, nullptr);
    const std::string message = image.message;
    png_image_free(&image);
    if (written == 0) {
        throw std::runtime_error("cannot write " + path + ": " + message);
    }
}

}  // namespace assetgen
