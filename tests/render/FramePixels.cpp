// Window boxes from the scene graph, sampled pictures and frame differences.
#include "render/FramePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "autoplay/WindowTouches.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace render_testing {
namespace {

// Requires exactly four bytes per texel, so a 64 by 32 texture must hold 8192 bytes. This is what
// lets texel index the data without checks of its own.
bool hasPixels(const eng::Texture* texture) {
    return texture != nullptr && texture->getPixelsWide() > 0 &&
           texture->getPixels().size() ==
               static_cast<std::size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
}

// A node counts as being under itself, so without drops the node along with its descendants.
bool isUnder(const eng::Node* node, const eng::Node& ancestor) {
    for (; node != nullptr; node = node->getParent()) {
        if (node == &ancestor)
            return true;
    }
    return false;
}

// Expects a texture that passed hasPixels and a position inside it. Rows are stored one after
// another: in a texture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
eng::Rgba texel(const eng::Texture& texture, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * texture.getPixelsWide() + x) * 4;
    const std::vector<std::uint8_t>& p = texture.getPixels();
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// Opaque, and the same as its neighbours two texels around: a nearest or rounded sample lands
// on that colour whatever half pixel it is off by.
bool flatAndOpaque(const eng::Texture& texture, int x, int y) {
    const eng::Rgba centre = texel(texture, x, y);
    if (centre.a != 255)
        return false;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int tx = x + dx, ty = y + dy;
            // A neighbour outside the texture counts as not flat, so texels within two of an edge
            // are never sampled.
            if (tx < 0 || ty < 0 || tx >= texture.getPixelsWide() ||
                ty >= texture.getPixelsHigh() || texel(texture, tx, ty) != centre)
                return false;
        }
    }
    return true;
}

// Only scroll views among the ancestors are considered, and each one is tested by its upright
// window box. The node itself is not tested.
bool clippedAway(const eng::Node& node, int x, int y) {
    for (const eng::Node* above = node.getParent(); above != nullptr; above = above->getParent()) {
        if (dynamic_cast<const eng::ui::ScrollView*>(above) != nullptr &&
            !boxOf(*above).contains(x, y))
            return true;
    }
    return false;
}

// The largest difference in any one colour channel, with alpha ignored: (10, 20, 30) against (12,
// 20, 25) gives 5. The bytes are widened to int before subtracting, so nothing wraps.
int difference(const eng::Rgba& a, const eng::Rgba& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

PixelBox boxOf(const eng::Node& node) {
    const eng::Size& size = node.getContentSize();
    // All four corners are needed because a rotated or flipped node can have any of them as its
    // extreme.
    const eng::Vec2 corners[4] = {
        {0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::Vec2& corner : corners) {
        const eng::Vec2 at = autoplay::windowPointOf(node, corner);
        x0 = std::min(x0, at.x);
        y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x);
        y1 = std::max(y1, at.y);
    }
    // Edges are rounded to the nearest pixel, so a span from 10.4 to 50.6 becomes 10 to 51.
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
            static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
}

// Tells whether a node may leave pixels of its own; children do not count. A type not handled here
// gives false, so checkPicture would not treat it as covering a sprite. A new drawable type must
// be added.
bool drawsItself(const eng::Node& node) {
    if (const auto* label = dynamic_cast<const eng::Label*>(&node))
        return label->hasRealFont() && !label->getString().empty();
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node))
        return hasPixels(sprite->getTexture());
    if (const auto* nineSlice = dynamic_cast<const eng::NineSliceSprite*>(&node))
        return hasPixels(nineSlice->getTexture());
    if (const auto* layer = dynamic_cast<const eng::ColorLayer*>(&node))
        return layer->getDisplayedOpacity() > 0;
    return false;
}

// Keeps the order of the remaining nodes, which matters because later entries are drawn over
// earlier ones.
std::vector<eng::Node*> without(const std::vector<eng::Node*>& drawList, const eng::Node& node) {
    std::vector<eng::Node*> kept;
    for (eng::Node* each : drawList) {
        if (!isUnder(each, node))
            kept.push_back(each);
    }
    return kept;
}

// With no running scene the list is empty.
std::vector<eng::Node*> currentDrawList() {
    std::vector<eng::Node*> drawList;
    if (eng::Scene* running = eng::Director::instance().getRunningScene())
        running->visit(drawList);
    return drawList;
}

// The list is moved into the member first and drawn from there, as the parameter is empty by then.
// The nodes are not owned: they must stay alive while drawList is used, since checkPicture reads
// them again.
Frame::Frame(eng::render::OffscreenRenderer& renderer, std::vector<eng::Node*> drawList)
    : width_(renderer.width()), height_(renderer.height()), drawList_(std::move(drawList)) {
    renderer.drawFrame(drawList_);
    pixels_ = renderer.pixels();
}

// A position outside the frame reads as transparent black instead of touching the buffer. The
// comparisons ignore alpha, so there it counts as black.
eng::Rgba Frame::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

std::unique_ptr<eng::render::OffscreenRenderer> frameSizedRenderer() {
    const eng::Size frame = eng::Director::instance().getFrameSize();
    std::string error;
    // Fractions of the frame size are cut off. The error text is dropped, so the caller has only
    // the returned pointer to go by.
    return eng::render::OffscreenRenderer::create(static_cast<int>(frame.width),
                                                  static_cast<int>(frame.height), error);
}

// Takes the centre of each grid cell, finds its window pixel and its texel, and compares the drawn
// colour with the tinted texel. Points where the result would be uncertain are skipped and count
// neither as sampled nor as wrong, so a caller must look at the sampled count too.
PictureCheck checkPicture(const Frame& frame, const eng::Sprite& sprite, int grid) {
    PictureCheck check;
    const eng::Texture* texture = sprite.getTexture();
    const std::vector<eng::Node*>& list = frame.drawList();
    const auto self = std::find(list.begin(), list.end(), &sprite);
    // A sprite that has no usable pixels or is not in this frame's list returns the untouched
    // result.
    if (!hasPixels(texture) || self == list.end())
        return check;
    // Nodes drawn after the sprite may hide it. Their whole boxes are excluded, even where such a
    // node is transparent.
    std::vector<PixelBox> later;
    for (auto it = self + 1; it != list.end(); ++it) {
        if (drawsItself(**it))
            later.push_back(boxOf(**it));
    }
    const eng::Quad& quad = sprite.getQuad();
    const eng::Size& size = sprite.getContentSize();
    const eng::Rgb tint = sprite.getDisplayedColor();
    for (int row = 0; row < grid; ++row) {
        for (int column = 0; column < grid; ++column) {
            // Half a cell is added to stay off the borders: a grid of 4 samples at 0.125, 0.375,
            // 0.625 and 0.875.
            const float fx = (static_cast<float>(column) + 0.5f) / static_cast<float>(grid);
            const float fy = (static_cast<float>(row) + 0.5f) / static_cast<float>(grid);
            const eng::Vec2 at =
                autoplay::windowPointOf(sprite, {size.width * fx, size.height * fy});
            const int x = static_cast<int>(std::floor(at.x)),
                      y = static_cast<int>(std::floor(at.y));
            // Texture coordinates run from the top-left corner; fy runs up from the bottom.
            const float u = quad.bl.texCoords.x + (quad.br.texCoords.x - quad.bl.texCoords.x) * fx;
            // With v 1 at the bottom and 0 at the top, fy 0.25 gives v 0.75, which is row 48 of a
            // texture 64 high. Using the quad's corners also covers sprites that show only part of
            // a texture.
            const float v = quad.bl.texCoords.y + (quad.tl.texCoords.y - quad.bl.texCoords.y) * fy;
            const int tx = static_cast<int>(u * static_cast<float>(texture->getPixelsWide()));
            const int ty = static_cast<int>(v * static_cast<float>(texture->getPixelsHigh()));
            if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height() ||
                !flatAndOpaque(*texture, tx, ty) || clippedAway(sprite, x, y) ||
                std::any_of(later.begin(), later.end(),
                            [&](const PixelBox& box) { return box.contains(x, y); }))
                continue;
            const eng::Rgba source = texel(*texture, tx, ty);
            // Each channel is scaled by the tint in whole numbers: 200 with tint 128 gives 25600 /
            // 255 = 100. The sprite's own opacity is not included.
            const eng::Rgba expected(static_cast<std::uint8_t>(source.r * tint.r / 255),
                                     static_cast<std::uint8_t>(source.g * tint.g / 255),
                                     static_cast<std::uint8_t>(source.b * tint.b / 255), 255);
            ++check.sampled;
            // Three levels per channel are allowed for rounding between this arithmetic and the
            // renderer.
            if (closeTo(frame.at(x, y), expected, 3)) {
                ++check.matched;
            } else if (check.firstMismatch.empty()) {
                // Only the first mismatch is described, going row by row from the sprite's bottom
                // edge.
                check.firstMismatch = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                      describe(frame.at(x, y)) + " instead of " +
                                      describe(expected);
            }
        }
    }
    return check;
}

int changedPixels(const Frame& a, const Frame& b, const PixelBox& box) {
    int changed = 0;
    // The box is clamped to frame a, so it may reach outside the window. Its upper edges are
    // exclusive.
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, a.height()); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, a.width()); ++x) {
            // A difference of up to 2 counts as unchanged, the same limit as in changedBox.
            if (difference(a.at(x, y), b.at(x, y)) > 2)
                ++changed;
        }
    }
    return changed;
}

PixelBox changedBox(const Frame& a, const Frame& b) {
    // Starts inside out, with the low edges at the far side and the high edges at 0, so the first
    // changed pixel sets all four.
    PixelBox box{a.width(), a.height(), 0, 0};
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (difference(a.at(x, y), b.at(x, y)) > 2) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                // The added 1 makes the edge exclusive: a single change at (5, 7) gives the box 5,
                // 7, 6, 8.
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
        }
    }
    // With no change the box is still inside out, and a default box is returned in its place.
    return box.empty() ? PixelBox{} : box;
}

eng::Rgba strongestChange(const Frame& before, const Frame& after, const PixelBox& box) {
    // Starting below zero means the first pixel is taken even if nothing changed. Equal changes
    // keep the earlier pixel.
    int most = -1;
    eng::Rgba colour;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, after.height()); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, after.width()); ++x) {
            const int change = difference(before.at(x, y), after.at(x, y));
            if (change > most) {
                most = change;
                colour = after.at(x, y);
            }
        }
    }
    return colour;
}

// The limit is inclusive, and alpha plays no part.
bool closeTo(const eng::Rgba& a, const eng::Rgba& b, int tolerance) {
    return difference(a, b) <= tolerance;
}

std::string describe(const eng::Rgba& colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

}  // namespace render_testing
