// What the renderer draws for each kind of node, checked against the scene graph: pictures
// where touches find them, tints, hidden nodes, colour layers and dims, turned quads, label
// glyphs, nine slices, scroll-view clipping and pictures without pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/WindowTouches.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "render/RenderTest.h"

namespace {

using eng::Rgba;
using eng::Vec2;
using render_testing::Frame;
using render_testing::PixelBox;

// Puts a few flat-coloured nodes into the fixture's scene, draws them offscreen and compares
// single pixels or whole frames. Positions are in design units, two window pixels each, and
// expected pixels are found through the touch mapping, so the renderer is not measured by its own
// arithmetic. Many tests draw a reference frame without the node in question, or of an empty list,
// and look at what differs. A frame keeps the pixels of its moment, so a node can be changed and
// drawn again for comparison.
const Rgba kRed(220, 40, 30, 255);
const Rgba kBlue(30, 60, 200, 255);
const Rgba kBlack(0, 0, 0, 255);
const Rgba kWhite(255, 255, 255, 255);

class RendererTest : public render_testing::RenderTest {
  protected:
    // A 40 x 20 picture: red on the left half, blue on the right.
    eng::Sprite* twoColourSprite() {
        eng::Texture* texture = picture(40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
        // The sprite is already in the scene when it is returned; callers just place it.
        scene->addChild(sprite);
        return sprite;
    }
    // `nodePoint` is in the node's own units with y upwards from its bottom-left corner, while the
    // frame counts rows from the top; the mapping turns one into the other. The cast picks the
    // pixel that holds the point.
    Rgba pixelAt(const Frame& frame, const eng::Node& node, Vec2 nodePoint) {
        const Vec2 at = autoplay::windowPointOf(node, nodePoint);
        return frame.at(static_cast<int>(at.x), static_cast<int>(at.y));
    }
};

// A negative scale mirrors the picture along that axis.
struct Placement {
    const char* name;
    float scaleX;
    float scaleY;
    float rotation;
};

class RendererPlacementTest : public RendererTest,
                              public ::testing::WithParamInterface<Placement> {};

// Copies one to one, scaled copies, mirrored copies and triangles.
TEST_P(RendererPlacementTest, ASpriteShowsItsPictureWhereTouchesFindIt) {
    eng::Sprite* sprite = twoColourSprite();
    sprite->setPosition(300, 200);
    sprite->setScaleX(GetParam().scaleX);
    sprite->setScaleY(GetParam().scaleY);
    sprite->setRotation(GetParam().rotation);
    const Frame frame = draw();
    const render_testing::PictureCheck check = render_testing::checkPicture(frame, *sprite);
    // Without this floor a sprite that yields no sample points would pass the next line as 0 == 0.
    EXPECT_GT(check.sampled, 20);
    EXPECT_EQ(check.matched, check.sampled) << check.firstMismatch;
    // The points are in the sprite's own space, so (5, 10) is in the red half under each
    // placement; when mirrored, it lies on the right in the window.
    EXPECT_TRUE(render_testing::closeTo(pixelAt(frame, *sprite, Vec2(5, 10)), kRed, 3));
    EXPECT_TRUE(render_testing::closeTo(pixelAt(frame, *sprite, Vec2(35, 10)), kBlue, 3));
    EXPECT_EQ(frame.at(10, 10), kBlack) << "nothing drawn far from it";
}

// At scale 1 a texel is one unit and so two window pixels wide.
INSTANTIATE_TEST_SUITE_P(Placements, RendererPlacementTest,
                         ::testing::Values(Placement{"OneToOne", 1, 1, 0},
                                           Placement{"Scaled", 2.5f, 1.5f, 0},
                                           Placement{"Mirrored", -1, 1, 0},
                                           Placement{"Upside", 1, -1, 0},
                                           Placement{"Turned", 1.5f, 1.5f, 30}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(RendererTest, TheSpritesColourAndCascadedOpacityTintItsPicture) {
    eng::Node* parent = eng::Node::create();
    // The sprite keeps its own full opacity; the 128 reaches it through the parent alone, and just
    // because cascading is switched on.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    scene->addChild(parent);
    eng::Sprite* sprite = eng::Sprite::createWithTexture(plainPicture(40, 40, kWhite));
    sprite->setColor(eng::Rgb(255, 128, 0));
    sprite->setPosition(200, 200);
    parent->addChild(sprite);

    const Rgba half = pixelAt(draw(), *sprite, Vec2(20, 20));
    // Over a black backdrop the blend is the tint times 128 / 255: 255 gives 128, 128 gives 64 and
    // 0 stays 0. The result is opaque because the backdrop is.
    EXPECT_TRUE(render_testing::closeTo(half, Rgba(128, 64, 0, 255), 2))
        << render_testing::describe(half);
    parent->setOpacity(255);
    const Rgba full = pixelAt(draw(), *sprite, Vec2(20, 20));
    EXPECT_TRUE(render_testing::closeTo(full, Rgba(255, 128, 0, 255), 1))
        << render_testing::describe(full);
}

TEST_F(RendererTest, HiddenAndFullyTransparentNodesLeaveThePixelsBeneathUnchanged) {
    scene->addChild(eng::ColorLayer::create(Rgba(40, 120, 60, 255)));
    eng::Sprite* sprite = twoColourSprite();
    sprite->setPosition(480, 320);
    // The reference leaves the sprite out of the list altogether, so hiding it and making it
    // transparent are both held against its true absence.
    const Frame beneath = draw(render_testing::without(render_testing::currentDrawList(), *sprite));

    sprite->setVisible(false);
    const Frame hidden = draw();
    EXPECT_EQ(render_testing::changedPixels(beneath, hidden, {0, 0, 1920, 1280}), 0);
    sprite->setVisible(true);
    sprite->setOpacity(0);
    const Frame transparent = draw();
    EXPECT_EQ(render_testing::changedPixels(beneath, transparent, {0, 0, 1920, 1280}), 0);
    sprite->setOpacity(255);
    // The counter-check: shown at full opacity the same sprite does change pixels, so the zeros
    // above mean something.
    EXPECT_GT(render_testing::changedPixels(beneath, draw(), render_testing::boxOf(*sprite)), 0);
}

TEST_F(RendererTest, AColourLayerFillsItsRectangleAndADimDarkensWhatIsBeneathByItsAlpha) {
    eng::ColorLayer* board = eng::ColorLayer::create(Rgba(200, 100, 50, 255), 400, 300);
    board->setPosition(100, 100);
    scene->addChild(board);
    const Frame before = draw();
    const Rgba plain = pixelAt(before, *board, Vec2(200, 150));
    EXPECT_EQ(plain, Rgba(200, 100, 50, 255));
    // A point may lie outside the node: x -20 is 20 units left of the layer's edge, where the
    // backdrop shows.
    EXPECT_EQ(pixelAt(before, *board, Vec2(-20, 150)), kBlack);

    // Of each channel 179 / 255 stays and 76 / 255 of the dim's 16 is added: 200 becomes (35800 +
    // 1216) / 255 = 145. The integer division drops the fraction, and the tolerance of 2 leaves
    // room for other rounding.
    const int alpha = 76;
    scene->addChild(eng::ColorLayer::create(Rgba(16, 16, 16, static_cast<std::uint8_t>(alpha))));
    const Rgba dimmed = pixelAt(draw(), *board, Vec2(200, 150));
    auto mix = [alpha](int under, int dim) {
        return static_cast<std::uint8_t>((under * (255 - alpha) + dim * alpha) / 255);
    };
    EXPECT_TRUE(
        render_testing::closeTo(dimmed, Rgba(mix(200, 16), mix(100, 16), mix(50, 16), 255), 2))
        << render_testing::describe(dimmed);
}

// A backdrop scaled to twice the window reaches past every edge of it.
TEST_F(RendererTest, AColourLayerLargerThanTheWindowFillsAllOfIt) {
    eng::ColorLayer* backdrop = eng::ColorLayer::create(Rgba(176, 199, 91, 255));
    backdrop->setScale(2);
    scene->addChild(backdrop);
    const Frame frame = draw();
    // The four corner pixels and the middle; 1919 and 1279 are the last column and row of the
    // window.
    for (const Vec2& at :
         {Vec2(0, 0), Vec2(1919, 0), Vec2(960, 640), Vec2(0, 1279), Vec2(1919, 1279)})
        EXPECT_EQ(frame.at(static_cast<int>(at.x), static_cast<int>(at.y)),
                  Rgba(176, 199, 91, 255));
}

// The card turn fakes depth by moving the quad's corners; the picture follows them.
TEST_F(RendererTest, ATurnedQuadCoversANarrowerRectangleThanAFlatOne) {
    eng::Sprite* card = eng::Sprite::createWithTexture(plainPicture(100, 140, kWhite));
    card->setPosition(480, 320);
    scene->addChild(card);
    const std::vector<eng::Node*> empty;
    // An empty list gives the bare backdrop, against which the card's outline is measured.
    const Frame nothing = draw(empty);
    const PixelBox flat = render_testing::changedBox(nothing, draw());

    // The quad is changed as a copy and takes effect once it is set back. Its positions are in the
    // card's own units, with y upwards.
    eng::Quad turned = card->getQuad();
    // The left edge runs from -10 to 150, 20 units taller than the flat card's 140, and the right
    // edge keeps its height. The width of 70 - 30 = 40 units makes 80 pixels, and the middle stays
    // at x 50 as in the flat card.
    turned.tl.position = Vec2(30, 150);
    turned.bl.position = Vec2(30, -10);
    turned.tr.position = Vec2(70, 140);
    turned.br.position = Vec2(70, 0);
    card->setQuad(turned);
    const PixelBox half = render_testing::changedBox(nothing, draw());
    EXPECT_EQ(flat.width(), 200);
    EXPECT_NEAR(half.width(), 80, 2);
    EXPECT_GT(half.height(), flat.height()) << "the near edge reaches beyond the flat card";
    EXPECT_NEAR((half.x0 + half.x1) / 2, (flat.x0 + flat.x1) / 2, 1);
}

TEST_F(RendererTest, ALabelDrawsItsGlyphsInItsColourInsideItsBox) {
    eng::Label* label = eng::Label::createWithTTF("Play", "Dosis-Medium.otf", 40);
    // A label without a real font draws nothing, which would make the checks below fail for the
    // wrong reason.
    ASSERT_TRUE(label->hasRealFont());
    label->setTextColor(Rgba(230, 50, 40, 255));
    label->setPosition(480, 320);
    scene->addChild(label);
    const Frame without = draw(render_testing::without(render_testing::currentDrawList(), *label));
    const Frame with = draw();
    const PixelBox box = render_testing::boxOf(*label);
    const PixelBox ink = render_testing::changedBox(without, with);
    ASSERT_FALSE(ink.empty());
    // Glyph edges may reach a little over the measured box, hence two pixels of slack on each
    // side.
    EXPECT_GE(ink.x0, box.x0 - 2);
    EXPECT_LE(ink.x1, box.x1 + 2);
    EXPECT_GE(ink.y0, box.y0 - 2);
    EXPECT_LE(ink.y1, box.y1 + 2);
    EXPECT_GT(ink.width(), box.width() * 3 / 4) << "the text spans its measured width";
    // Most glyph pixels on an edge are a blend with the backdrop; the ones that changed most are
    // fully covered and show the text colour itself.
    EXPECT_TRUE(render_testing::closeTo(render_testing::strongestChange(without, with, box),
                                        Rgba(230, 50, 40, 255), 2));
}

// The expected centres suit a second line about half as wide as the box: flush left its middle
// lies at 0.25, centred at 0.5, flush right at 0.75.
struct Alignment {
    const char* name;
    eng::TextHAlignment alignment;
    float inkCentre;  // across the label's box, 0 at its left edge and 1 at its right
};

class LabelAlignmentTest : public RendererTest, public ::testing::WithParamInterface<Alignment> {};

TEST_P(LabelAlignmentTest, TheLinesLieWhereTheLayoutPutsThem) {
    eng::Label* label = eng::Label::createWithTTF("one two three four", "Dosis-Medium.otf", 30,
                                                  eng::Size(300, 0), GetParam().alignment);
    label->setString("one two three four five six seven");  // wraps at 300
    // The measurement below takes the last line of the box for the second one, so the text has to
    // wrap into exactly two.
    ASSERT_EQ(label->getLineCount(), 2u);
    label->setPosition(480, 320);
    scene->addChild(label);
    const std::vector<eng::Node*> empty;
    const Frame nothing = draw(empty);
    const Frame with = draw();
    const PixelBox box = render_testing::boxOf(*label);
    // The second, shorter line: where its ink lies across the box.
    const int lineHeight = static_cast<int>(label->getLineHeight() * 2);
    // Rows grow downwards in the window, so the last line is the strip that ends at the box's
    // bottom edge. The line height is in units and was doubled to pixels.
    const PixelBox secondLine{box.x0, box.y1 - lineHeight, box.x1, box.y1};
    // The bounds start crossed over. If no ink is found they stay so, and the assertion after the
    // loop fails instead of a centre being worked out from nothing.
    int left = box.x1, right = box.x0;
    for (int y = secondLine.y0; y < secondLine.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            if (!render_testing::closeTo(nothing.at(x, y), with.at(x, y), 2)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_LT(left, right);
    const float centre =
        ((left + right) / 2.0f - static_cast<float>(box.x0)) / static_cast<float>(box.width());
    // A tolerance of 0.12 keeps the three ranges apart: up to 0.37 for left, 0.38 to 0.62 for
    // centre, from 0.63 for right. A line laid out by the wrong alignment cannot pass.
    EXPECT_NEAR(centre, GetParam().inkCentre, 0.12f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignmentTest,
                         ::testing::Values(Alignment{"Left", eng::TextHAlignment::Left, 0.25f},
                                           Alignment{"Centre", eng::TextHAlignment::Center, 0.5f},
                                           Alignment{"Right", eng::TextHAlignment::Right, 0.75f}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(RendererTest, ANineSliceSpriteKeepsItsCornersWhenStretched) {
    const Rgba kGreen(40, 200, 60, 255), kYellow(240, 220, 30, 255);
    // A white middle of 10 x 10 texels, and around it four colours that meet at texel 15, half-way
    // along each side. The colour change inside a side shows how that side was stretched.
    eng::Texture* texture = picture(30, 30, [&](int x, int y) {
        if (x >= 10 && x < 20 && y >= 10 && y < 20)
            return kWhite;
        if (x < 15)
            return y < 15 ? kRed : kBlue;
        return y < 15 ? kGreen : kYellow;
    });
    // The second rectangle is the part that stretches; it leaves caps of 10 texels on each side.
    eng::NineSliceSprite* panel = eng::NineSliceSprite::createWithSpriteFrame(
        eng::SpriteFrame::create(texture, eng::Rect(0, 0, 30, 30)), eng::Rect(10, 10, 10, 10));
    panel->setContentSize(eng::Size(300, 100));
    panel->setPosition(480, 320);
    scene->addChild(panel);
    const Frame frame = draw();
    // Node points count upwards and picture rows downwards, so y 97 of 100 is the third row from
    // the top.
    EXPECT_EQ(pixelAt(frame, *panel, Vec2(3, 97)), kRed) << "top-left";
    EXPECT_EQ(pixelAt(frame, *panel, Vec2(297, 97)), kGreen) << "top-right";
    EXPECT_EQ(pixelAt(frame, *panel, Vec2(3, 3)), kBlue) << "bottom-left";
    EXPECT_EQ(pixelAt(frame, *panel, Vec2(297, 3)), kYellow) << "bottom-right";
    EXPECT_EQ(pixelAt(frame, *panel, Vec2(150, 50)), kWhite) << "the stretched middle";
    // The side's 10 texels are spread over 80 units. Height 70 is 20 units below the top cap, 2.5
    // texels further on, so row 12.5 and still red; height 30 comes to row 17.5, which is blue.
    EXPECT_EQ(pixelAt(frame, *panel, Vec2(8, 70)), kRed) << "the left cap stretched in height";
    EXPECT_EQ(pixelAt(frame, *panel, Vec2(8, 30)), kBlue);
    // Four units right of the point tested as red, this one is already past the 10-unit cap and in
    // the white middle.
    EXPECT_EQ(pixelAt(frame, *panel, Vec2(12, 70)), kWhite) << "the cap keeps its 10 units";
}

TEST_F(RendererTest, AScrollViewsChildrenAreClippedToItsRectangle) {
    eng::ui::ScrollView* view = eng::ui::ScrollView::create();
    view->setContentSize(eng::Size(200, 200));
    // The inner container is 600 high and the view shows its top 200, heights 400 to 600 in the
    // children's coordinates.
    view->setInnerContainerSize(eng::Size(200, 600));
    view->setPosition(100, 100);
    scene->addChild(view);
    eng::Sprite* inside = eng::Sprite::createWithTexture(plainPicture(40, 40, kRed));
    inside->setPosition(100, 500);  // at the top of the inner container: in the window
    view->addChild(inside);
    eng::Sprite* across = eng::Sprite::createWithTexture(plainPicture(400, 40, kBlue));
    across->setPosition(100, 480);  // reaches 100 units out on either side
    view->addChild(across);
    eng::Sprite* below = eng::Sprite::createWithTexture(plainPicture(40, 40, kRed));
    below->setPosition(100, 100);  // far below the window
    view->addChild(below);

    const Frame frame = draw();
    // `inside` stays in both frames; the two sprites that reach out of the view are left out here,
    // so a pixel they leave outside it shows up as a change.
    const Frame bare = draw(render_testing::without(
        render_testing::without(render_testing::currentDrawList(), *across), *below));
    const PixelBox window = render_testing::boxOf(*view);
    // This strip and the next three, above, below, left and right, together take in the whole
    // window outside the view.
    EXPECT_EQ(render_testing::changedPixels(bare, frame, {0, 0, 1920, window.y0}), 0);
    EXPECT_EQ(render_testing::changedPixels(bare, frame, {0, window.y1, 1920, 1280}), 0);
    EXPECT_EQ(render_testing::changedPixels(bare, frame, {0, 0, window.x0, 1280}), 0);
    EXPECT_EQ(render_testing::changedPixels(bare, frame, {window.x1, 0, 1920, 1280}), 0);
    // Five units up `across` is at height 465, below the red sprite's lower edge at 480, so the
    // point is clear of it.
    EXPECT_EQ(pixelAt(frame, *across, Vec2(200, 5)), kBlue) << "its middle is in the window";
    // `across` is drawn later and covers the lower half of `inside`, heights 480 to 500; the check
    // leaves covered points out and judges the rest.
    EXPECT_EQ(render_testing::checkPicture(frame, *inside).matched,
              render_testing::checkPicture(frame, *inside).sampled);
}

// A window of other proportions than the frame shows the frame scaled evenly between bars.
TEST_F(RendererTest, TheFrameIsFittedIntoATargetOfOtherProportions) {
    eng::Sprite* sprite = twoColourSprite();
    sprite->setPosition(100, 100);
    std::string error;
    auto wide = eng::render::OffscreenRenderer::create(1200, 400, error);
    ASSERT_NE(wide, nullptr) << error;
    // Order -1 puts the layer behind the sprite although it is added after it.
    scene->addChild(eng::ColorLayer::create(Rgba(40, 120, 60, 255)), -1);
    const Frame frame(*wide, render_testing::currentDrawList());
    const eng::render::Letterbox& letterbox = wide->renderer().getLetterbox();
    // The height decides: 400 / 1280 = 0.3125 against 1200 / 1920 = 0.625. The frame becomes 600
    // pixels wide, which leaves a bar of 300 on either side, so x 100 and x 1100 are in the bars
    // and x 600 is in the middle.
    EXPECT_FLOAT_EQ(letterbox.scale, 400.0f / 1280);
    EXPECT_EQ(frame.at(100, 200), kBlack) << "the left bar";
    EXPECT_EQ(frame.at(1100, 200), kBlack) << "the right bar";
    EXPECT_EQ(frame.at(600, 200), Rgba(40, 120, 60, 255));
    // The touch mapping gives a pixel of the full-sized frame, so it has to go through the
    // letterbox to find its place in the smaller target.
    const Vec2 red = letterbox.toTarget(autoplay::windowPointOf(*sprite, Vec2(8, 10)));
    EXPECT_TRUE(render_testing::closeTo(frame.at(static_cast<int>(red.x), static_cast<int>(red.y)),
                                        kRed, 3));
}

// The software renderer leaves out the rows of a picture that an opaque one drawn later covers;
// where the later one lets light through (its rounded corner), the one beneath still shows.
TEST_F(RendererTest, APictureLaidOverAnotherShowsItThroughItsSeeThroughCorners) {
    const eng::Rgba kClear(0, 0, 0, 0);
    auto card = [&](eng::Rgba colour) {
        return picture(40, 60, [&](int x, int y) {
            // Three by three texels are clear in each corner, so the first and last three rows of
            // the card are not opaque across its whole width.
            const bool corner = (x < 3 || x >= 37) && (y < 3 || y >= 57);
            return corner ? kClear : colour;
        });
    };
    // At half scale, one texel a pixel, as the cards are drawn.
    eng::Sprite* below = eng::Sprite::createWithTexture(card(kRed));
    below->setScale(0.5f);
    below->setPosition(200, 200);
    scene->addChild(below);
    eng::Sprite* above = eng::Sprite::createWithTexture(card(kBlue));
    above->setScale(0.5f);
    above->setPosition(200, 195);  // 10 texels lower: the lower card's top strip stays in sight
    scene->addChild(above);
    const Frame frame = draw();
    // The upper card's top edge lies at height 50 of the lower card, so 55 is in the uncovered
    // strip of 10 and 30 is beneath the upper card.
    EXPECT_EQ(pixelAt(frame, *below, Vec2(20, 55)), kRed) << "the strip in sight";
    EXPECT_EQ(pixelAt(frame, *below, Vec2(20, 30)), kBlue) << "covered";
    // The half units aim at the middle of the corner texel. Seen from the lower card the point is
    // at height 49.5, well below that card's own clear corner, so its red has to show.
    EXPECT_EQ(pixelAt(frame, *above, Vec2(0.5f, 59.5f)), kRed)
        << "through the upper card's top-left corner";
    // This is 9.5 units under the lower card's bottom edge, so the clear corner has no picture
    // behind it.
    EXPECT_EQ(pixelAt(frame, *above, Vec2(0.5f, 0.5f)), kBlack)
        << "below both: nothing but the backdrop";
}

// The bytes given to a picture declared as 64 x 64, which would need 64 * 64 * 4 = 16384.
struct Unusable {
    const char* name;
    std::vector<std::uint8_t> pixels;
};

class UnusablePictureTest : public RendererTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusablePictureTest, DrawsNothingWhereItStands) {
    scene->addChild(eng::ColorLayer::create(Rgba(40, 120, 60, 255)));
    eng::Sprite* sprite =
        eng::Sprite::createWithTexture(render_testing::makePicture(64, 64, GetParam().pixels));
    sprite->setPosition(480, 320);
    scene->addChild(sprite);
    // The green layer is in both frames, so even a black or transparent rectangle written in the
    // sprite's place would count as a change.
    const Frame beneath = draw(render_testing::without(render_testing::currentDrawList(), *sprite));
    EXPECT_EQ(render_testing::changedPixels(beneath, draw(), {0, 0, 1920, 1280}), 0);
    // The colour layer adds no texture to the count, so the one entry belongs to the unusable
    // picture. A further draw must find that entry and not add another.
    EXPECT_EQ(renderer->renderer().getTextureCount(), 1u) << "tried once, remembered";
    draw();
    EXPECT_EQ(renderer->renderer().getTextureCount(), 1u);
}

// The second case has 256 bytes, a single row of the 64.
INSTANTIATE_TEST_SUITE_P(Pictures, UnusablePictureTest,
                         ::testing::Values(Unusable{"NoPixels", {}},
                                           Unusable{"TooFewPixels",
                                                    std::vector<std::uint8_t>(64 * 4, 200)}),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
