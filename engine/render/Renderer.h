// Draws the director's draw list through an SDL renderer: sprites, nine-slice sprites, colour
// layers and labels, back to front.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/Letterbox.h"

struct SDL_Renderer;

namespace eng {

class Node;

namespace render {

class DrawBatch;
class GlyphAtlas;
class NodePainter;
class TextureStore;

// The renderer only reads the nodes: what each holds is drawn as it stands, nothing in them is
// changed, and no node is retained. Per kind of node:
// - a sprite: its quad's four corners as held (a fake turn's narrowed corners too), their
//   texture coordinates and colours (displayed colour and opacity); no texture, or a texture
//   without pixels, draws nothing;
// - a nine-slice sprite: its nine quads, the same way;
// - a colour layer: its content rectangle in its displayed colour and opacity;
// - a label: the glyphs of its font at the positions its layout gives, in its text colour
//   tinted by its displayed colour and opacity; a label without a real font draws nothing;
// - anything under a scroll view: clipped to the view's rectangle (nested views intersect);
// - other nodes draw nothing themselves.
// Scene points map to the director's frame as its design resolution and policy say, and the
// frame is fitted into the target by a Letterbox. Main thread only.
class Renderer {
  public:
    // Takes `renderer` and destroys it last, after its textures. `smooth`: scaled pictures
    // are filtered linearly.
    Renderer(SDL_Renderer* renderer, bool smooth);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target to black and draws `drawList`, back to front. The nodes must be alive
    // and in their scene as the frame left them (the director's list until its next frame).
    void drawFrame(const std::vector<Node*>& drawList);

    // How the frame lay in the target at the last drawFrame.
    const Letterbox& getLetterbox() const { return letterbox_; }
    // Engine textures with a copy here.
    std::size_t getTextureCount() const;
    // Pages of label glyphs.
    std::size_t getGlyphPageCount() const;
    SDL_Renderer* getSdlRenderer() const { return renderer_; }

  private:
    SDL_Renderer* renderer_;
    std::unique_ptr<TextureStore> textures_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<DrawBatch> batch_;
    std::unique_ptr<NodePainter> painter_;
    Letterbox letterbox_;
};

}  // namespace render
}  // namespace eng
