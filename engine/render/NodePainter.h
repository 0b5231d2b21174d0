// The geometry of each kind of node, in target pixels, handed to a draw batch.
#pragma once

#include <SDL.h>

#include <optional>
#include <unordered_map>

#include "engine/base/Transform.h"

namespace eng {

class ColorLayer;
class Label;
class NineSliceSprite;
class Node;
class Sprite;
struct Quad;

namespace render {

class DrawBatch;
class GlyphAtlas;
class TextureStore;

// For one frame: where each node lies in the target (its parents' transforms composed once per
// frame) and the clip of the scroll views above it. See Renderer for what each kind draws.
class NodePainter {
  public:
    NodePainter(DrawBatch& batch, TextureStore& textures, GlyphAtlas& glyphs);

    // Starts a frame whose scene points reach the target through `sceneToTarget`.
    void beginFrame(const Transform& sceneToTarget);
    void paint(Node& node);

  private:
    struct Placement {
        Transform toTarget;
        std::optional<SDL_Rect> clip;       // the node's own
        std::optional<SDL_Rect> childClip;  // its children's
    };
    const Placement& placementOf(const Node& node);
    void paintSprite(const Sprite& sprite, const Placement& placement);
    void paintNineSlice(const NineSliceSprite& sprite, const Placement& placement);
    void paintColourLayer(const ColorLayer& layer, const Placement& placement);
    void paintLabel(const Label& label, const Placement& placement);
    void addQuad(const Quad& quad, const Transform& toTarget);

    DrawBatch& batch_;
    TextureStore& textures_;
    GlyphAtlas& glyphs_;
    Transform sceneToTarget_;
    std::unordered_map<const Node*, Placement> placements_;
};

}  // namespace render
}  // namespace eng
