// Quads that are upright rectangles, as the software renderer's copies and fills take them.
#pragma once

#include <SDL.h>

namespace eng {
namespace render {

// A quad's copy: texels `source` to pixels `target`, mirrored when flipped. Target pixels are
// those whose centres lie in the quad, as triangles would cover them; a size within half a pixel
// of the source's is taken as one to one.
struct RectangleCopy {
    SDL_Rect source{0, 0, 0, 0};
    SDL_Rect target{0, 0, 0, 0};
    bool mirroredX = false;
    bool mirroredY = false;
    SDL_Color colour{255, 255, 255, 255};
};

// Whether the corners (top-left, bottom-left, top-right, bottom-right, in target pixels) form an
// upright rectangle of one colour whose texture coordinates fall on whole texels of a texture
// of `width` x `height` (with no texture pass 0 x 0: only the target and colour are set).
bool asRectangleCopy(const SDL_Vertex& tl, const SDL_Vertex& bl, const SDL_Vertex& tr,
                     const SDL_Vertex& br, int width, int height, RectangleCopy& copy);

// Trims a scaled copy to the part that lies inside a target of `width` x `height`, in whole
// texels: the software renderer would otherwise scale the whole picture into a scratch surface
// first. A texel cut by an edge is squeezed inside it, so the trimmed part may shift by less
// than one texel. Returns false when nothing is left to draw. Copies one to one are left alone
// (the plain blit clips itself); fills have no texels and are not for trimming.
bool trimToTarget(RectangleCopy& copy, int width, int height);

}  // namespace render
}  // namespace eng
