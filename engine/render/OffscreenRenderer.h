// Drawing without a display: SDL's software renderer on a surface in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace eng {
namespace render {

// Needs no display, GPU or SDL video subsystem, so it runs anywhere (tests, screenshots, CI).
class OffscreenRenderer {
  public:
    // A surface of `width` x `height` pixels; null, with the reason in `error`, when SDL cannot
    // make it or its renderer.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height, std::string& error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    void drawFrame(const std::vector<Node*>& drawList) { renderer_->drawFrame(drawList); }

    int width() const;
    int height() const;
    // The pixel at (x, y), origin top-left; opaque black outside the surface.
    Rgba pixel(int x, int y) const;
    // Every pixel, RGBA, rows from the top.
    std::vector<std::uint8_t> pixels() const;
    bool savePng(const std::string& path) const;

    Renderer& renderer() { return *renderer_; }
    const Renderer& renderer() const { return *renderer_; }

  private:
    OffscreenRenderer(SDL_Surface* surface, std::unique_ptr<Renderer> renderer);

    SDL_Surface* surface_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace render
}  // namespace eng
