// The surface, its software renderer and reading the pixels back.
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include "engine/platform/PngEncoder.h"

namespace eng {
namespace render {
namespace {

// Textures are copied in the same order, so blits need no conversion.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

// Builds from the bottom up: the surface, an SDL renderer drawing into it, then the engine
// Renderer that takes the SDL one over.
std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height,
                                                             std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat);
    if (surface == nullptr) {
        error = std::string("cannot make a surface to draw on: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl == nullptr) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        // No object owns the surface yet, so this path has to free it by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Pictures are mostly drawn one to one here; the nearest pixel keeps them exact and fast.
    return std::unique_ptr<OffscreenRenderer>(
        new OffscreenRenderer(surface, std::make_unique<Renderer>(sdl, false)));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, std::unique_ptr<Renderer> renderer)
    : surface_(surface), renderer_(std::move(renderer)) {}

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer draws into the surface's memory, so it has to go first. Left to member
    // destruction it would go too late, as members are destroyed only after this body has run.
    renderer_.reset();
    SDL_FreeSurface(surface_);
}

int OffscreenRenderer::width() const {
    return surface_->w;
}

int OffscreenRenderer::height() const {
    return surface_->h;
}

Rgba OffscreenRenderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return Rgba(0, 0, 0, 255);
    // Rows lie pitch bytes apart, which may be more than width * 4: with a pitch of 64, row 2
    // starts 128 bytes in.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    // Copied out rather than read through a Uint32 pointer, which keeps to the alignment and
    // aliasing rules.
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return Rgba(r, g, b, a);
}

std::vector<std::uint8_t> OffscreenRenderer::pixels() const {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(surface_->w) * surface_->h * 4);
    // RGBA32 means the bytes red, green, blue, alpha in memory on any machine, while the surface
    // holds ARGB words. The output rows are packed at width * 4, which is the row length savePng
    // passes on.
    SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels,
                      surface_->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), surface_->w * 4);
    return rgba;
}

bool OffscreenRenderer::savePng(const std::string& path) const {
    const std::vector<std::uint8_t> rgba = pixels();
    return writePngFile(path, rgba.data(), surface_->w, surface_->h,
                        static_cast<std::size_t>(surface_->w) * 4);
}

}  // namespace render
}  // namespace eng
