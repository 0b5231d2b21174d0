// Textures and the default pixel format.
#include "engine/resources/Texture.h"

#include <atomic>

namespace eng {
namespace {
// Read by the image-loading thread too.
std::atomic<Texture::PixelFormat> defaultFormat{Texture::PixelFormat::RGBA8888};
// Atomic, so the count can be read and changed from different threads.
std::atomic<long> liveTextures{0};

// One empty buffer shared by all textures without pixels, so pixels_ is never null and no
// allocation is made for each of them.
const std::shared_ptr<const Texture::Pixels>& noPixels() {
    static const auto none = std::make_shared<const Texture::Pixels>();
    return none;
}
}  // namespace

Texture::Texture() : pixels_(noPixels()) {
    ++liveTextures;
}

Texture::~Texture() {
    --liveTextures;
}

long Texture::getLiveCount() {
    return liveTextures.load();
}

Texture* Texture::create(int width, int height, Pixels pixels, const std::string& path) {
    return create(width, height,
                  pixels.empty() ? noPixels() : std::make_shared<const Pixels>(std::move(pixels)),
                  path);
}

Texture* Texture::create(int width, int height, std::shared_ptr<const Pixels> pixels,
                         const std::string& path) {
    Texture* texture = createAutoreleased<Texture>();
    if (texture != nullptr) {
        texture->width_ = width;
        texture->height_ = height;
        // A null buffer is replaced by the shared empty one, which keeps pixels_ non-null on this
        // path as well.
        texture->pixels_ = pixels != nullptr ? std::move(pixels) : noPixels();
        texture->path_ = path;
        // Fixed at creation; changing the default later does not touch existing textures.
        texture->format_ = defaultFormat.load();
    }
    return texture;
}

// Owners are compared by address only. The texture keeps ownership of the binding, so the pointer
// is good until that owner's binding is replaced or dropped.
TextureBinding* Texture::getBinding(const void* owner) const {
    for (const auto& entry : bindings_) {
        if (entry.first == owner)
            return entry.second.get();
    }
    return nullptr;
}

void Texture::setBinding(const void* owner, std::unique_ptr<TextureBinding> binding) {
    // Dropping first keeps at most one binding per owner, and makes setting null the same as
    // dropping.
    dropBinding(owner);
    if (binding != nullptr)
        bindings_.emplace_back(owner, std::move(binding));
}

void Texture::dropBinding(const void* owner) {
    for (auto entry = bindings_.begin(); entry != bindings_.end(); ++entry) {
        if (entry->first == owner) {
            // Out of the list first: the binding's destructor may look at the texture.
            std::unique_ptr<TextureBinding> gone = std::move(entry->second);
            bindings_.erase(entry);
            // Must leave the loop here, because the erase has invalidated `entry`; `gone` destroys
            // the binding on the way out.
            return;
        }
    }
}

void Texture::setDefaultPixelFormat(PixelFormat format) {
    defaultFormat = format;
}

Texture::PixelFormat Texture::getDefaultPixelFormat() {
    return defaultFormat;
}

}  // namespace eng
