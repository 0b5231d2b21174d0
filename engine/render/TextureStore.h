// The renderer's copies of engine textures: made when first drawn, freed with the texture.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/render/AlphaMap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;

namespace render {

// A copy is made the first time a texture is drawn and is held by the engine texture itself (a
// TextureBinding), so it goes when that texture goes: a cache removal that drops the last
// reference frees it at once. A texture whose pixels are missing, of the wrong length or
// refused by SDL gets no copy and draws nothing; that is remembered, so it is not tried again.
// When the store goes first it takes its copies back from the textures still alive. Main
// thread only.
class TextureStore {
  public:
    // `smooth`: scaled pictures are filtered linearly (else the nearest pixel is taken).
    TextureStore(SDL_Renderer* renderer, bool smooth);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    struct Copy {
        SDL_Texture* texture = nullptr;   // null when it cannot be drawn
        const AlphaMap* alpha = nullptr;  // where it lets light through
    };
    // The copy of `texture`, made now if need be.
    Copy copyOf(Texture& texture);
    // Copies alive (the textures that cannot be drawn count too: they hold an empty binding).
    std::size_t size() const;

  private:
    class Binding;
    struct Registry;

    SDL_Renderer* renderer_;
    bool smooth_;
    std::unique_ptr<Registry> registry_;
};

}  // namespace render
}  // namespace eng
