// The frame's quads, queued in drawing order and sent at its end: triangles through
// SDL_RenderGeometry, one call per run of the same texture and clip, and on the software
// renderer upright rectangles as copies and fills.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/render/Occlusion.h"
#include "engine/render/RectangleCopy.h"

namespace eng {
namespace render {

struct AlphaMap;

// On the software renderer a quad that is an upright rectangle of one colour (most sprites and
// every colour layer) is a copy or a fill (see RectangleCopy), which its blitters do far faster
// than triangles: without blending where neither the texture nor the colour lets anything
// through, and leaving out the texture's see-through tiles (see AlphaMap); and the rows of such
// a copy that opaque copies drawn later hide are not drawn at all (see Occlusion). The picture
// is the same as drawing every quad in order.
class DrawBatch {
  public:
    explicit DrawBatch(SDL_Renderer* renderer);

    // The target's size in pixels, for this frame.
    void setTargetSize(int width, int height);
    // Quads from now on show `texture` (null: the vertex colours alone) within `clip` (none:
    // the whole target); `alpha`, when known, says where the texture lets light through.
    void use(SDL_Texture* texture, const AlphaMap* alpha, const std::optional<SDL_Rect>& clip);
    // Corners in target pixels, in the order top-left, bottom-left, top-right, bottom-right.
    void addQuad(const SDL_Vertex& tl, const SDL_Vertex& bl, const SDL_Vertex& tr,
                 const SDL_Vertex& br);
    // Sends the frame's quads; call at its end.
    void flush();

  private:
    struct Item {
        SDL_Texture* texture = nullptr;
        const AlphaMap* alpha = nullptr;
        std::optional<SDL_Rect> clip;
        bool rectangle = false;
        RectangleCopy copy;  // a rectangle's
        int firstIndex = 0;  // triangles': their indices in the frame's list
        int indexCount = 0;
    };

    Cover coverOf(const Item& item) const;
    void sendRectangle(const Item& item, std::size_t index);
    void sendTriangles(const Item& item);
    void send(const Item& item, const RectangleCopy& copy);
    void copyInBands(const Item& item, const RectangleCopy& copy);
    void blend(const Item& item, const RectangleCopy& copy);
    void copy(SDL_Texture* texture, const RectangleCopy& copy, bool blend);
    void applyClip(const std::optional<SDL_Rect>& clip);

    SDL_Renderer* renderer_;
    bool software_ = false;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    // What quads show from now on.
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    const AlphaMap* alpha_ = nullptr;
    std::optional<SDL_Rect> clip_;
    // The frame so far.
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Cover> covers_;
    std::optional<SDL_Rect> appliedClip_;
    bool clipApplied_ = false;
};

}  // namespace render
}  // namespace eng
