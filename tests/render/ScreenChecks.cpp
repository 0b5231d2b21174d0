// Sprite pictures, label glyphs and dims of whole screens.
#include "render/ScreenChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace render_testing {
namespace {

// True when the corners span the content size exactly: a 100 x 50 sprite needs (0, 0), (100, 0),
// (0, 50) and (100, 50). A sprite with any other geometry is left out of the sweep.
bool hasPlainQuad(const eng::Sprite& sprite) {
    const eng::Quad& quad = sprite.getQuad();
    const eng::Size& size = sprite.getContentSize();
    return quad.bl.position == eng::Vec2(0, 0) && quad.br.position == eng::Vec2(size.width, 0) &&
           quad.tl.position == eng::Vec2(0, size.height) &&
           quad.tr.position == eng::Vec2(size.width, size.height);
}

// Walks up the parents, comparing addresses. A node counts as under itself, and a null node is
// under nothing.
bool isUnder(const eng::Node* node, const eng::Node& ancestor) {
    for (; node != nullptr; node = node->getParent()) {
        if (node == &ancestor)
            return true;
    }
    return false;
}

// Blends one channel in whole numbers, dropping the fraction: 200 under black at alpha 128 gives
// 200 * 127 / 255 = 99. Alpha 0 returns `under` and 255 returns `over`.
std::uint8_t mix(int under, int over, int alpha) {
    return static_cast<std::uint8_t>((under * (255 - alpha) + over * alpha) / 255);
}

}  // namespace

int expectSpritesShowTheirPictures(const Frame& frame) {
    int checked = 0;
    for (eng::Node* node : frame.drawList()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        // A translucent sprite mixes with what lies behind it, so its pixels cannot be compared
        // with its picture alone.
        if (sprite == nullptr || sprite->getDisplayedOpacity() != 255 || !hasPlainQuad(*sprite))
            continue;
        const PictureCheck check = checkPicture(frame, *sprite);
        // Sprites with no point to sample are neither failed nor counted. The result can therefore
        // be 0 without a failure, and callers set a floor on it.
        if (check.sampled == 0)
            continue;
        ++checked;
        EXPECT_EQ(check.matched, check.sampled)
            << "a sprite showing " << sprite->getTexture()->getPath() << ": "
            << check.firstMismatch;
    }
    return checked;
}

void expectShowsPicture(const Frame& frame, const eng::Sprite& sprite, int least) {
    const PictureCheck check = checkPicture(frame, sprite);
    // With nothing sampled the comparison below would hold as 0 == 0; this floor makes a hidden
    // sprite fail.
    EXPECT_GE(check.sampled, least) << "too little of it is in sight";
    EXPECT_EQ(check.matched, check.sampled) << check.firstMismatch;
}

void expectGlyphsOf(eng::render::OffscreenRenderer& renderer, const eng::Label& label) {
    const std::vector<eng::Node*> drawList = currentDrawList();
    // Both frames come from one list and differ only by the label, so the changed pixels are its
    // ink.
    const Frame without(renderer, render_testing::without(drawList, label));
    const Frame with(renderer, drawList);
    const PixelBox box = boxOf(label);
    const PixelBox ink = changedBox(without, with);
    ASSERT_FALSE(ink.empty()) << "\"" << label.getString() << "\" draws nothing";
    // Ink may pass the label's box by up to three pixels on each side.
    EXPECT_GE(ink.x0, box.x0 - 3);
    EXPECT_LE(ink.x1, box.x1 + 3);
    EXPECT_GE(ink.y0, box.y0 - 3);
    EXPECT_LE(ink.y1, box.y1 + 3);
    const eng::Rgba& text = label.getTextColor();
    const eng::Rgb& tint = label.getDisplayedColor();
    // The node's colour multiplies the text colour: a channel of 200 under a tint of 128 gives 200
    // * 128 / 255 = 100, and a white tint leaves it unchanged.
    const eng::Rgba expected(static_cast<std::uint8_t>(text.r * tint.r / 255),
                             static_cast<std::uint8_t>(text.g * tint.g / 255),
                             static_cast<std::uint8_t>(text.b * tint.b / 255), 255);
    // Glyph edges are blends of text and background, so the pixel that changed most is the one
    // compared with the full text colour.
    const eng::Rgba strongest = strongestChange(without, with, box);
    EXPECT_TRUE(closeTo(strongest, expected, 4))
        << "\"" << label.getString() << "\" in " << describe(strongest) << " instead of "
        << describe(expected);
}

int expectDimmedBy(const Frame& beneath, const Frame& dimmed, const eng::ColorLayer& dim,
                   const eng::Node& dialog) {
    std::vector<PixelBox> content;
    for (eng::Node* node : dimmed.drawList()) {
        // Nodes that only hold others draw nothing and hide nothing, so their boxes must not rule
        // out points where the bare dim shows.
        if (node != &dim && isUnder(node, dialog) && drawsItself(*node))
            content.push_back(boxOf(*node));
    }
    const PixelBox dimBox = boxOf(dim);
    const int alpha = dim.getDisplayedOpacity();
    const eng::Rgb& colour = dim.getDisplayedColor();
    int compared = 0;
    // Samples a grid instead of every pixel: a 1920 x 1280 frame offers 120 x 80 = 9600 points
    // before the covered ones are dropped.
    for (int y = 8; y < dimmed.height(); y += 16) {
        for (int x = 8; x < dimmed.width(); x += 16) {
            if (!dimBox.contains(x, y) ||
                std::any_of(content.begin(), content.end(),
                            [&](const PixelBox& box) { return box.contains(x, y); }))
                continue;
            const eng::Rgba under = beneath.at(x, y);
            const eng::Rgba expected(mix(under.r, colour.r, alpha), mix(under.g, colour.g, alpha),
                                     mix(under.b, colour.b, alpha), 255);
            ++compared;
            // The tolerance of 3 takes up rounding differences between mix() and the renderer.
            EXPECT_TRUE(closeTo(dimmed.at(x, y), expected, 3))
                << "at (" << x << ", " << y << ") " << describe(dimmed.at(x, y)) << " instead of "
                << describe(expected) << " over " << describe(under);
            // Stops after one bad point instead of reporting thousands. HasFailure covers the
            // whole running test, so a failure before this call also ends the comparison after its
            // first point.
            if (::testing::Test::HasFailure())
                return compared;
        }
    }
    return compared;
}

// Looks at direct children only, in their order, and gives null when none is a colour layer;
// callers check for that.
eng::ColorLayer* dimLayerOf(const eng::Node& dialog) {
    for (eng::Node* child : dialog.getChildren()) {
        if (auto* layer = dynamic_cast<eng::ColorLayer*>(child))
            return layer;
    }
    return nullptr;
}

}  // namespace render_testing
