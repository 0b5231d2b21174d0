// Textures and the default pixel format.
#include "engine/scene/Texture.h"

#include <atomic>

namespace eng {
namespace {
// Read by the image-loading thread too.
std::atomic<Texture::PixelFormat> defaultFormat{Texture::PixelFormat::RGBA8888};
}  // namespace

// Takes over the pixel buffer as given, without checking its length against the size.
Texture* Texture::create(int width, int height, std::vector<std::uint8_t> pixels,
                         const std::string& path) {
    Texture* texture = createAutoreleased<Texture>();
    if (texture != nullptr) {
        texture->width_ = width;
        texture->height_ = height;
        texture->pixels_ = std::move(pixels);
        texture->path_ = path;
        // The default is read once here, so later changes leave existing textures alone. It is
        // only a label: the pixels are not converted.
        texture->format_ = defaultFormat.load();
    }
    return texture;
}

void Texture::setDefaultPixelFormat(PixelFormat format) {
    // An atomic store, so a load on another thread sees either the old or the new format.
    defaultFormat = format;
}

Texture::PixelFormat Texture::getDefaultPixelFormat() {
    return defaultFormat;
}

}  // namespace eng
