// Quads queued for SDL_RenderGeometry, one call per run of the same texture and clip.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace eng {
namespace render {

// Quads come in drawing order and keep it: a change of texture or clip sends what was queued
// first. On the software renderer a quad that is an upright rectangle of one colour (most
// sprites and every colour layer) is sent at once as a copy or a fill, which its blitters do
// far faster than triangles; the pixels are those the triangles would give.
class DrawBatch {
  public:
    explicit DrawBatch(SDL_Renderer* renderer);

    // Quads from now on show `texture` (null: the vertex colours alone) within `clip` (none:
    // the whole target).
    void use(SDL_Texture* texture, const std::optional<SDL_Rect>& clip);
    // Corners in target pixels, in the order top-left, bottom-left, top-right, bottom-right.
    void addQuad(const SDL_Vertex& tl, const SDL_Vertex& bl, const SDL_Vertex& tr,
                 const SDL_Vertex& br);
    // Sends what is queued; call at the end of a frame.
    void flush();

  private:
    bool sendAsRectangle(const SDL_Vertex& tl, const SDL_Vertex& bl, const SDL_Vertex& tr,
                         const SDL_Vertex& br);
    void applyClip();

    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Texture* texture_ = nullptr;
    std::optional<SDL_Rect> clip_;
    bool clipApplied_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace render
}  // namespace eng
