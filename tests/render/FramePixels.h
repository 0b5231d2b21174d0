// Rendered frames for the rendering tests, and questions about their pixels asked in terms of
// the scene graph: where a node lies on the window, what its picture shows there, what changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/render/OffscreenRenderer.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng

namespace render_testing {

// A box of window pixels [x0, x1) x [y0, y1), origin top-left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The window pixels under the node's content rectangle (its upright bounds), found the way
// touches are placed (autoplay::windowPointOf), not the way the renderer draws.
PixelBox boxOf(const eng::Node& node);
// Whether the renderer draws anything for the node itself: a sprite or nine-slice sprite with
// pixels, a colour layer that is not fully transparent, a label with text in a real font.
bool drawsItself(const eng::Node& node);
// The list without `node` and everything under it.
std::vector<eng::Node*> without(const std::vector<eng::Node*>& drawList, const eng::Node& node);
// The running scene's nodes as the director would draw them now.
std::vector<eng::Node*> currentDrawList();

// One drawn frame: its pixels and the list it was drawn from.
class Frame {
  public:
    Frame(eng::render::OffscreenRenderer& renderer, std::vector<eng::Node*> drawList);

    eng::Rgba at(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<eng::Node*>& drawList() const { return drawList_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::vector<eng::Node*> drawList_;
};

// An offscreen renderer of the director's frame size.
std::unique_ptr<eng::render::OffscreenRenderer> frameSizedRenderer();

// What a sprite's sample points showed: a grid over its content, each point kept where the
// sprite's picture is flat and opaque around the texel it shows, no node drawn later covers the
// pixel and no scroll view above clips it. `sampled` points kept, `matched` of them showing the
// texel's colour tinted by the sprite's colour (within 3 per channel).
struct PictureCheck {
    int sampled = 0;
    int matched = 0;
    std::string firstMismatch;
};
// Needs a sprite drawn fully opaque with its plain quad (not turned).
PictureCheck checkPicture(const Frame& frame, const eng::Sprite& sprite, int grid = 24);

// The pixels inside `box` that differ (by more than 2 in a channel) between the frames.
int changedPixels(const Frame& a, const Frame& b, const PixelBox& box);
// The upright box around every pixel that differs between the frames (empty when none).
PixelBox changedBox(const Frame& a, const Frame& b);
// Among the pixels of `box` that differ most from `before`, the colour in `after`: where a
// label's glyphs cover their pixels fully, its text colour.
eng::Rgba strongestChange(const Frame& before, const Frame& after, const PixelBox& box);

bool closeTo(const eng::Rgba& a, const eng::Rgba& b, int tolerance);
std::string describe(const eng::Rgba& colour);

}  // namespace render_testing
