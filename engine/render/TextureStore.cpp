// Texture copies as bindings owned by the engine textures, and the store's list of them.
#include "engine/render/TextureStore.h"

#include <SDL.h>

#include <unordered_set>
#include <vector>

#include "engine/resources/Texture.h"

namespace eng {
namespace render {

// Gives each engine texture drawn through the store one SDL copy that lives as long as the texture
// or the store, whichever goes first. copyOf asks the texture for a binding under this store's
// key; on a miss it makes the SDL texture and wraps it in a Binding, which the texture then owns.
// Bindings enter themselves in the Registry and leave it when destroyed, so the store can count
// them and drop the rest in its destructor.
struct TextureStore::Registry {
    std::unordered_set<Binding*> live;
};

class TextureStore::Binding : public TextureBinding {
  public:
    Binding(Registry& registry, Texture& texture, SDL_Texture* copy)
        : registry_(registry), texture_(texture), copy_{copy, &alpha_} {
        // Without a copy the map stays empty, and pixels that makeCopy refused for their length
        // are not read.
        if (copy != nullptr)
            alpha_ =
                AlphaMap(texture.getPixels(), texture.getPixelsWide(), texture.getPixelsHigh());
        registry_.live.insert(this);
    }
    ~Binding() override {
        if (copy_.texture != nullptr)
            SDL_DestroyTexture(copy_.texture);
        registry_.live.erase(this);
    }
    // copy_ points at this object's own alpha_ and the registry holds its address, so a duplicate
    // would refer to another binding's map.
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    const Copy& copy() const { return copy_; }
    Texture& texture() const { return texture_; }

  private:
    Registry& registry_;
    Texture& texture_;
    AlphaMap alpha_;
    Copy copy_;
};

namespace {

// The pixels in the renderer's own order (ARGB words), which its blits handle fastest.
SDL_Texture* makeCopy(SDL_Renderer* renderer, const Texture& texture, bool smooth) {
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    const std::vector<std::uint8_t>& pixels = texture.getPixels();
    // The conversion reads width * height * 4 bytes, so the length must match exactly: 2 x 3
    // pixels need 24.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, width, height);
    if (copy == nullptr)
        return nullptr;
    std::vector<std::uint8_t> converted(pixels.size());
    const int pitch = width * 4;
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch,
                          SDL_PIXELFORMAT_ARGB8888, converted.data(), pitch) != 0 ||
        SDL_UpdateTexture(copy, nullptr, converted.data(), pitch) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return copy;
}

}  // namespace

TextureStore::TextureStore(SDL_Renderer* renderer, bool smooth)
    : renderer_(renderer), smooth_(smooth), registry_(std::make_unique<Registry>()) {}

// registry_ is still alive during this body, which the dropped bindings need to remove themselves.
// begin() is read afresh each round because the previous entry is gone.
TextureStore::~TextureStore() {
    // Each drop destroys a binding, which leaves the list.
    while (!registry_->live.empty())
        (*registry_->live.begin())->texture().dropBinding(this);
}

TextureStore::Copy TextureStore::copyOf(Texture& texture) {
    if (auto* binding = static_cast<Binding*>(texture.getBinding(this)))
        return binding->copy();
    auto binding =
        std::make_unique<Binding>(*registry_, texture, makeCopy(renderer_, texture, smooth_));
    // Taken before the move leaves the pointer null. The alpha pointer inside stays good, since
    // only ownership moves and not the Binding.
    const Copy copy = binding->copy();
    texture.setBinding(this, std::move(binding));
    return copy;
}

std::size_t TextureStore::size() const {
    return registry_->live.size();
}

}  // namespace render
}  // namespace eng
