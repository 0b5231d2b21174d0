// The plain element makers: pictures and frames that stand in empty when the art is missing.
#include "view/ScreenElements.h"

#include <gtest/gtest.h>

#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "support/PictureFolderTest.h"

namespace {

// Adds nothing to its base, which supplies writePng and writeSheet; the name only groups these
// tests.
class ScreenElementsTest : public testing_support::PictureFolderTest {};

TEST_F(ScreenElementsTest, APictureIsShownAtItsScaleCentredOnItsPosition) {
    writePng("ship@2x.png", 40, 20);
    eng::Sprite* sprite =
        elements::makeSprite("ship@2x.png", elements::kRetinaScale, eng::Vec2(30, 40));
    ASSERT_NE(sprite, nullptr);
    // The content size stays that of the unscaled picture; at scale 0.5 it covers 20 x 10 units.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 20));
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(30, 40));
}

TEST_F(ScreenElementsTest, MissingArtGivesAnEmptySpriteThatIsStillPlaced) {
    eng::Sprite* picture = elements::makeSprite("no_such@2x.png", 0.4f, eng::Vec2(5, 6));
    // Fatal, because the next lines read through the pointer.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(picture->getPosition(), eng::Vec2(5, 6));

    eng::Sprite* frame = elements::frameSpriteOrStandIn("no_such_frame.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), eng::Size(0, 0));
}

TEST_F(ScreenElementsTest, AFrameOfALoadedSheetIsShown) {
    writePng("sheet.png", 64, 32);
    writeSheet("sheet.plist", {{"cloud.png", {0, 0, 16, 8}}}, "sheet.png");
    // The sheet has to be in the cache before the frame is asked for by name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist");
    eng::Sprite* frame = elements::frameSpriteOrStandIn("cloud.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), eng::Size(16, 8));
}

}  // namespace
