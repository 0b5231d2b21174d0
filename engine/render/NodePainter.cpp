// Sprites, nine-slice sprites, colour layers and label glyphs as quads in target pixels.
#include "engine/render/NodePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawBatch.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextureStore.h"
#include "engine/resources/Font.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLayout.h"
#include "engine/ui/ScrollView.h"

namespace eng {
namespace render {
namespace {

// Glyphs are drawn at most this many pixels high; larger text is scaled up from it.
constexpr int kLargestGlyphSize = 400;

SDL_Vertex vertexAt(Vec2 point, const Rgba& colour, Vec2 texCoords) {
    return {
        {point.x, point.y}, {colour.r, colour.g, colour.b, colour.a}, {texCoords.x, texCoords.y}};
}

// No rectangle in `a` means no limit yet, so the result is `b` alone. Rectangles that do not meet
// give an empty one rather than none, since none would open up the whole target.
std::optional<SDL_Rect> intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
    if (!a)
        return b;
    SDL_Rect both{0, 0, 0, 0};
    if (SDL_IntersectRect(&*a, &b, &both) == SDL_FALSE)
        return SDL_Rect{0, 0, 0, 0};
    return both;
}

// The pixels whose centres lie inside the node's content rectangle (upright bounds).
SDL_Rect targetBounds(const Node& node, const Transform& toTarget) {
    const Size& size = node.getContentSize();
    const Rect bounds = toTarget.applyToRect(Rect(0, 0, size.width, size.height));
    // The edges are rounded, not the size, so neighbours sharing an edge neither overlap nor leave
    // a gap. Edges at 10.4 and 20.6 become 10 and 21, 11 pixels wide, where rounding the width of
    // 10.2 would lose one.
    const long left = std::lround(bounds.minX());
    const long top = std::lround(bounds.minY());
    return {static_cast<int>(left), static_cast<int>(top),
            static_cast<int>(std::lround(bounds.maxX()) - left),
            static_cast<int>(std::lround(bounds.maxY()) - top)};
}

// The square root of the area's growth: rotation does not change it, a mirrored axis is covered by
// fabs, and uneven scales of 2 and 8 average to 4.
float scaleOf(const Transform& t) {
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

}  // namespace

NodePainter::NodePainter(DrawBatch& batch, TextureStore& textures, GlyphAtlas& glyphs)
    : batch_(batch), textures_(textures), glyphs_(glyphs) {}

// Must run before the frame's first paint(): placements are cached by node address, and ones left
// from the last frame would hide nodes that have moved, changed parent or gone.
void NodePainter::beginFrame(const Transform& sceneToTarget) {
    sceneToTarget_ = sceneToTarget;
    placements_.clear();
}

// Works up through the parents until it meets a cached node or the root, then fills in the
// placements on the way back down, so siblings reuse their parent's. References into the map
// survive later insertions, so the result stays good until beginFrame().
const NodePainter::Placement& NodePainter::placementOf(const Node& node) {
    auto found = placements_.find(&node);
    if (found != placements_.end())
        return found->second;
    Placement placement;
    if (const Node* parent = node.getParent()) {
        const Placement& above = placementOf(*parent);
        placement.toTarget = above.toTarget * node.getNodeToParentTransform();
        placement.clip = above.childClip;
    } else {
        placement.toTarget = sceneToTarget_ * node.getNodeToParentTransform();
    }
    // A scroll view narrows the clip for its children but is itself drawn under the clip it
    // inherited. Nested views intersect: a clip spanning x 0 to 100 and a view spanning 80 to 150
    // leave 80 to 100.
    placement.childClip = placement.clip;
    if (dynamic_cast<const ui::ScrollView*>(&node) != nullptr)
        placement.childClip = intersect(placement.clip, targetBounds(node, placement.toTarget));
    return placements_.emplace(&node, placement).first->second;
}

void NodePainter::paint(Node& node) {
    // The placement is worked out even for a node that is then skipped. An absent clip lets the
    // node through; an empty one hides it completely. A node of none of the kinds below queues
    // nothing.
    const Placement& placement = placementOf(node);
    if (placement.clip && (placement.clip->w <= 0 || placement.clip->h <= 0))
        return;
    if (const auto* label = dynamic_cast<const Label*>(&node))
        paintLabel(*label, placement);
    else if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        paintSprite(*sprite, placement);
    else if (const auto* nineSlice = dynamic_cast<const NineSliceSprite*>(&node))
        paintNineSlice(*nineSlice, placement);
    else if (const auto* layer = dynamic_cast<const ColorLayer*>(&node))
        paintColourLayer(*layer, placement);
}

// Moves just the positions into target pixels; colours and texture coordinates pass through
// unchanged. The batch gives the quad whatever texture and clip its last use() set, so callers
// must call that first.
void NodePainter::addQuad(const Quad& quad, const Transform& toTarget) {
    auto corner = [&](const QuadVertex& v) {
        return vertexAt(toTarget.apply(v.position), v.colour, v.texCoords);
    };
    batch_.addQuad(corner(quad.tl), corner(quad.bl), corner(quad.tr), corner(quad.br));
}

void NodePainter::paintSprite(const Sprite& sprite, const Placement& placement) {
    Texture* texture = sprite.getTexture();
    const TextureStore::Copy copy =
        texture != nullptr ? textures_.copyOf(*texture) : TextureStore::Copy();
    if (copy.texture == nullptr)
        return;
    batch_.use(copy.texture, copy.alpha, placement.clip);
    addQuad(sprite.getQuad(), placement.toTarget);
}

void NodePainter::paintNineSlice(const NineSliceSprite& sprite, const Placement& placement) {
    Texture* texture = sprite.getTexture();
    const TextureStore::Copy copy =
        texture != nullptr ? textures_.copyOf(*texture) : TextureStore::Copy();
    if (copy.texture == nullptr)
        return;
    // The slices share one texture and clip, so a single use() serves them all.
    batch_.use(copy.texture, copy.alpha, placement.clip);
    for (const Quad& quad : sprite.getQuads())
        addQuad(quad, placement.toTarget);
}

void NodePainter::paintColourLayer(const ColorLayer& layer, const Placement& placement) {
    const Rgba colour(layer.getDisplayedColor(), layer.getDisplayedOpacity());
    const Size& size = layer.getContentSize();
    Quad quad;
    // Node coordinates have y upward, so the top corners take the height; the order of the corners
    // must match what the batch expects.
    quad.tl.position = Vec2(0, size.height);
    quad.bl.position = Vec2(0, 0);
    quad.tr.position = Vec2(size.width, size.height);
    quad.br.position = Vec2(size.width, 0);
    quad.tl.colour = quad.bl.colour = quad.tr.colour = quad.br.colour = colour;
    batch_.use(nullptr, nullptr, placement.clip);
    addQuad(quad, placement.toTarget);
}

// Two fonts are at work: the label's own font spaces the characters in label units, while the
// sized one supplies pictures at the size they have on screen. The layout therefore does not shift
// as the scale changes, and the glyphs stay sharp up to the size limit.
void NodePainter::paintLabel(const Label& label, const Placement& placement) {
    Font* design = label.getFont().get();
    const float fontSize = label.getSystemFontSize();
    if (design == nullptr || design->isFallback() || fontSize <= 0)
        return;
    // A font size of 20 at scale 2 gives 40-pixel glyphs and a unit of 0.5, so a picture 30 pixels
    // wide spans 15 label units. Size 300 at scale 2 would need 600, is held to 400, and its unit
    // of 0.75 makes up the difference.
    const int pixelSize = std::min(
        kLargestGlyphSize, static_cast<int>(std::lround(fontSize * scaleOf(placement.toTarget))));
    Font* sized = glyphs_.fontAt(label, pixelSize);
    // This also stops text so small that pixelSize rounded to 0, which the division below relies
    // on.
    if (sized == nullptr)
        return;
    const float unit = fontSize / static_cast<float>(pixelSize);  // label units per glyph pixel
    const Rgba& text = label.getTextColor();
    const Rgb& tint = label.getDisplayedColor();
    // Each channel is scaled by the other over 255, rounding down: 255 leaves it as it is, and 200
    // with 128 gives 100.
    const Rgba colour(static_cast<std::uint8_t>(text.r * tint.r / 255),
                      static_cast<std::uint8_t>(text.g * tint.g / 255),
                      static_cast<std::uint8_t>(text.b * tint.b / 255),
                      static_cast<std::uint8_t>(text.a * label.getDisplayedOpacity() / 255));
    if (colour.a == 0)
        return;
    for (const Label::Line& line : label.getLines()) {
        // Decoded first, so that kerning and advances apply to whole characters, not to UTF-8
        // bytes.
        const std::u32string characters = text::decodeUtf8(line.text);
        float pen = line.baselineOrigin.x;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            if (i > 0)
                pen += design->kerning(characters[i - 1], characters[i]);
            if (const GlyphAtlas::Glyph* glyph = glyphs_.glyph(*sized, characters[i])) {
                const float left = pen + static_cast<float>(glyph->left) * unit;
                // y runs upward here but v runs downward on the page, so the upper edge takes v0
                // and the lower one v1.
                const float top = line.baselineOrigin.y + static_cast<float>(glyph->top) * unit;
                const float right = left + static_cast<float>(glyph->width) * unit;
                const float bottom = top - static_cast<float>(glyph->height) * unit;
                Quad quad;
                quad.tl = {Vec2(left, top), 0, colour, Vec2(glyph->u0, glyph->v0)};
                quad.bl = {Vec2(left, bottom), 0, colour, Vec2(glyph->u0, glyph->v1)};
                quad.tr = {Vec2(right, top), 0, colour, Vec2(glyph->u1, glyph->v0)};
                quad.br = {Vec2(right, bottom), 0, colour, Vec2(glyph->u1, glyph->v1)};
                // Set for each glyph, since neighbouring characters may lie on different pages.
                batch_.use(glyph->page, nullptr, placement.clip);
                addQuad(quad, placement.toTarget);
            }
            // Outside the glyph check, so a space or a character without a picture still moves the
            // pen.
            pen += design->advance(characters[i]);
        }
    }
}

}  // namespace render
}  // namespace eng
