// Nine-slice sprites: caps keep their size, the middle stretches, texture corners follow.
#include <gtest/gtest.h>

#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/NineSliceSprite.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/PictureFolderTest.h"

namespace {

using eng::NineSliceSprite;
using eng::Quad;
using eng::Rect;
using eng::Size;
using eng::Vec2;

// Compares the nine quads of a stretched sprite with areas and texture corners worked out by hand.
// The quads run row by row from the top left, so 0 to 2 are the top row, 4 is the middle and 8 the
// lower-right corner. Insets give the middle slice as a rectangle inside the frame. Positions
// count upwards from the bottom, whereas frame rectangles and texture coordinates count downwards
// from the top.
class NineSliceSpriteTest : public testing_support::EngineTest {
  protected:
    // A `w` x `h` frame at (fx, fy) of a 256 x 128 texture.
    NineSliceSprite* make(float fx, float fy, float w, float h, const Rect& insets) {
        // Both sides are powers of two, so dividing by them is exact in floating point and the
        // texture corners can be compared with EXPECT_EQ.
        eng::Texture* texture = eng::Texture::create(256, 128);
        return NineSliceSprite::createWithSpriteFrame(
            eng::SpriteFrame::create(texture, Rect(fx, fy, w, h)), insets);
    }
    // The lower-left and upper-right corners of a quad.
    static Rect area(const Quad& quad) {
        // Two opposite corners are enough, as the slices are upright rectangles.
        return Rect(quad.bl.position, Size(quad.tr.position.x - quad.bl.position.x,
                                           quad.tr.position.y - quad.bl.position.y));
    }
};

TEST_F(NineSliceSpriteTest, CapsKeepTheirSizeWhileTheMiddleStretches) {
    // A middle of 20 x 20 starting at (10, 10) in a 40 x 40 frame leaves caps of 10 on every side.
    NineSliceSprite* sprite = make(100, 50, 40, 40, Rect(10, 10, 20, 20));
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    // The middle takes what the caps leave: 100 - 20 = 80 wide and 60 - 20 = 40 high.
    sprite->setContentSize(Size(100, 60));
    const auto& quads = sprite->getQuads();
    // Columns 10, 80, 10 wide; rows (top first) 10, 40, 10 high.
    EXPECT_EQ(area(quads[0]), Rect(0, 50, 10, 10));
    EXPECT_EQ(area(quads[1]), Rect(10, 50, 80, 10));
    EXPECT_EQ(area(quads[2]), Rect(90, 50, 10, 10));
    EXPECT_EQ(area(quads[4]), Rect(10, 10, 80, 40));
    EXPECT_EQ(area(quads[6]), Rect(0, 0, 10, 10));
    EXPECT_EQ(area(quads[8]), Rect(90, 0, 10, 10));
    // The middle slice shows the picture's middle: x 110 to 130, y 60 to 80 of the texture.
    EXPECT_EQ(quads[4].tl.texCoords, Vec2(110.0f / 256, 60.0f / 128));
    EXPECT_EQ(quads[4].br.texCoords, Vec2(130.0f / 256, 80.0f / 128));
    EXPECT_EQ(quads[0].tl.texCoords, Vec2(100.0f / 256, 50.0f / 128));
    // The lower-right cap ends where the frame does: 100 + 40 = 140 across and 50 + 40 = 90 down.
    EXPECT_EQ(quads[8].br.texCoords, Vec2(140.0f / 256, 90.0f / 128));
}

TEST_F(NineSliceSpriteTest, AZeroHeightLeavesTheHeightUnsliced) {
    // The top bar's panels: caps of 50 on either side, the height stretched whole.
    NineSliceSprite* sprite = make(0, 0, 150, 40, Rect(50, 0, 50, 0));
    sprite->setContentSize(Size(250, 76));
    const auto& quads = sprite->getQuads();
    // With an inset height of 0 the middle row takes the full 76, and the rows above and below it
    // collapse to nothing. Across, the middle is 250 - 2 * 50 = 150 wide.
    EXPECT_EQ(area(quads[3]), Rect(0, 0, 50, 76));
    EXPECT_EQ(area(quads[4]), Rect(50, 0, 150, 76));
    EXPECT_EQ(area(quads[5]), Rect(200, 0, 50, 76));
    EXPECT_EQ(area(quads[1]).size.height, 0);
    EXPECT_EQ(area(quads[7]).size.height, 0);
    EXPECT_EQ(quads[4].tl.texCoords, Vec2(50.0f / 256, 0));
    // The texture's middle slice runs from x 50 to 100 and down the whole 40 of the frame's
    // height.
    EXPECT_EQ(quads[4].br.texCoords, Vec2(100.0f / 256, 40.0f / 128));
}

TEST_F(NineSliceSpriteTest, TooSmallASizeShrinksTheCapsInProportion) {
    NineSliceSprite* sprite = make(0, 0, 150, 40, Rect(30, 0, 50, 0));
    sprite->setContentSize(Size(50, 40));  // caps of 30 and 70 in 50 units
    const auto& quads = sprite->getQuads();
    // The caps need 30 + 70 = 100 but have 50, so both are halved to 15 and 35 and no width is
    // left for the middle.
    EXPECT_EQ(area(quads[3]), Rect(0, 0, 15, 40));
    EXPECT_EQ(area(quads[4]).size.width, 0);
    EXPECT_EQ(area(quads[5]), Rect(15, 0, 35, 40));
}

TEST_F(NineSliceSpriteTest, NewInsetsAndColourReachTheQuads) {
    NineSliceSprite* sprite = make(0, 0, 40, 40, Rect(10, 10, 20, 20));
    sprite->setCapInsets(Rect(5, 5, 30, 30));
    EXPECT_EQ(sprite->getCapInsets(), Rect(5, 5, 30, 30));
    // The new caps apply without another setContentSize(): in a sprite 40 high, a top cap of 5
    // starts at y 35.
    EXPECT_EQ(area(sprite->getQuads()[0]), Rect(0, 35, 5, 5));
    sprite->setOpacity(128);
    EXPECT_EQ(sprite->getQuads()[4].br.colour, eng::Rgba(255, 255, 255, 128));
}

using NineSliceFileTest = testing_support::PictureFolderTest;

TEST_F(NineSliceFileTest, SlicesAPictureFileOrIsEmptyWithoutOne) {
    writePng("menu_bg.png", 150, 76);
    NineSliceSprite* sprite = NineSliceSprite::create("menu_bg.png", Rect(50, 0, 50, 0));
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getOriginalSize(), Size(150, 76));
    EXPECT_EQ(sprite->getContentSize(), Size(150, 76));

    // Started after the first sprite has loaded, so that it counts the message for the missing
    // picture alone.
    testing_support::LogCapture log;
    NineSliceSprite* empty = NineSliceSprite::create("missing.png", Rect(50, 0, 50, 0));
    // A missing picture still gives a usable pointer; callers recognise the case by the null
    // texture and the zero size.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
