// Quads queued for SDL_RenderGeometry, one call per run of the same texture and clip.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace eng {
namespace render {

class OpaqueRows;
struct RectangleCopy;

// Quads come in drawing order and keep it: a change of texture or clip sends what was queued
// first. On the software renderer a quad that is an upright rectangle of one colour (most
// sprites and every colour layer) is sent at once as a copy or a fill (see RectangleCopy),
// which its blitters do far faster than triangles, without blending where neither the texture
// nor the colour lets anything through (see OpaqueRows).
class DrawBatch {
  public:
    explicit DrawBatch(SDL_Renderer* renderer);

    // The target's size in pixels, for this frame.
    void setTargetSize(int width, int height);
    // Quads from now on show `texture` (null: the vertex colours alone) within `clip` (none:
    // the whole target); `rows`, when known, say where the texture lets nothing through.
    void use(SDL_Texture* texture, const OpaqueRows* rows, const std::optional<SDL_Rect>& clip);
    // Corners in target pixels, in the order top-left, bottom-left, top-right, bottom-right.
    void addQuad(const SDL_Vertex& tl, const SDL_Vertex& bl, const SDL_Vertex& tr,
                 const SDL_Vertex& br);
    // Sends what is queued; call at the end of a frame.
    void flush();

  private:
    void send(const RectangleCopy& copy);
    void copyInBands(const RectangleCopy& copy);
    void copy(const RectangleCopy& copy, bool blend);
    void applyClip();

    SDL_Renderer* renderer_;
    bool software_ = false;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    const OpaqueRows* rows_ = nullptr;
    std::optional<SDL_Rect> clip_;
    bool clipApplied_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace render
}  // namespace eng
