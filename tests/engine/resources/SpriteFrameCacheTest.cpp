// Sprite sheets: frames come and go with their sheet; sprites from files and frames.
#include "engine/resources/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/PictureFolderTest.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::SpriteFrame;
using eng::SpriteFrameCache;
using testing_support::LogCapture;

// The cache is one shared instance, so the tests reach it through frames() and write the pictures
// and sheets they need before adding them.
class SpriteFrameCacheTest : public testing_support::PictureFolderTest {
  protected:
    static SpriteFrameCache& frames() { return SpriteFrameCache::instance(); }
    // Quiet lookup: whether the cache has the frame, without its log line for a missing one.
    static bool has(const std::string& name) {
        // A named local lives until the function returns, so the lookup in the return statement
        // still falls within the capture.
        LogCapture quiet;
        return frames().getSpriteFrameByName(name) != nullptr;
    }

    // "cards.plist" with two frames on "cards.png" (16 x 20).
    void writeCards() {
        // Both frames fit the picture exactly at its right edge: "ace.png" covers columns 0 to 9,
        // "two.png" columns 10 to 15 (10 + 6 = 16) and rows 4 to 8.
        writePng("sheets/cards.png", 16, 20);
        writeSheet("sheets/cards.plist", {{"ace.png", {0, 0, 10, 20}}, {"two.png", {10, 4, 6, 5}}});
    }
};

TEST_F(SpriteFrameCacheTest, FramesAreRectanglesOfTheSheetPicture) {
    writeCards();
    frames().addSpriteFramesWithFile("sheets/cards.plist");
    EXPECT_TRUE(frames().isSheetLoaded("sheets/cards.plist"));
    // The relative name and the full path stand for the same sheet, so either must find it loaded.
    EXPECT_TRUE(frames().isSheetLoaded(file("sheets/cards.plist")));

    SpriteFrame* two = frames().getSpriteFrameByName("two.png");
    ASSERT_NE(two, nullptr);
    // The four numbers of "two.png" (10, 4, 6, 5) all differ, so a mix-up of x with y or width
    // with height would show here.
    EXPECT_EQ(two->getRect().origin.x, 10);
    EXPECT_EQ(two->getRect().origin.y, 4);
    EXPECT_EQ(two->getOriginalSize().width, 6);
    EXPECT_EQ(two->getOriginalSize().height, 5);
    ASSERT_NE(two->getTexture(), nullptr);
    // writeCards() passes no picture name for the sheet, yet its frames lie on the cards.png
    // beside it.
    EXPECT_EQ(two->getTexture()->getPath(), file("sheets/cards.png"));
    EXPECT_EQ(two->getTexture(),
              eng::TextureCache::instance().getTextureForKey("sheets/cards.png"));
    // The frames of a sheet share one texture and do not each load the picture.
    EXPECT_EQ(frames().getSpriteFrameByName("ace.png")->getTexture(), two->getTexture());

    frames().addSpriteFramesWithFile("sheets/cards.plist");  // loaded: not read again
    // The same pointer as before shows that the second add left the existing frames in place.
    EXPECT_EQ(frames().getSpriteFrameByName("two.png"), two);
}

TEST_F(SpriteFrameCacheTest, SheetPictureComesFromTheTextureEntryOrTheGivenTexture) {
    writePng("sheets/pictures/shared.png", 8, 8);
    // The picture name is relative to the sheet's own folder: "pictures/shared.png" in
    // sheets/named.plist means sheets/pictures/shared.png.
    writeSheet("sheets/named.plist", {{"named.png", {0, 0, 8, 8}}}, "pictures/shared.png");
    frames().addSpriteFramesWithFile("sheets/named.plist");
    // Asserted, not just expected, because the next statement goes through the frame's pointer.
    ASSERT_TRUE(has("named.png"));
    EXPECT_EQ(frames().getSpriteFrameByName("named.png")->getTexture()->getPath(),
              file("sheets/pictures/shared.png"));

    // The loading screen's way: its picture loaded first, then handed over.
    writeSheet("given.plist", {{"given.png", {1, 1, 2, 2}}});  // "given.png" does not exist
    eng::Texture* texture = eng::TextureCache::instance().addImage("sheets/pictures/shared.png");
    // With no picture of its own to fall back on, the sheet can only get its frames from the
    // texture handed over; the rectangle (1, 1, 2, 2) lies inside that 8 x 8 picture.
    frames().addSpriteFramesWithFile("given.plist", texture);
    ASSERT_TRUE(has("given.png"));
    EXPECT_EQ(frames().getSpriteFrameByName("given.png")->getTexture(), texture);
}

TEST_F(SpriteFrameCacheTest, FramesGoWithTheirSheetOrByName) {
    writeCards();
    writePng("other.png", 4, 4);
    writeSheet("other.plist", {{"other.png", {0, 0, 4, 4}}});
    frames().addSpriteFramesWithFile("sheets/cards.plist");
    frames().addSpriteFramesWithFile("other.plist");

    // Only the frames of the named sheet go; those of other.plist stay.
    frames().removeSpriteFramesFromFile("sheets/cards.plist");
    EXPECT_FALSE(has("ace.png"));
    EXPECT_FALSE(has("two.png"));
    EXPECT_TRUE(has("other.png"));
    EXPECT_FALSE(frames().isSheetLoaded("sheets/cards.plist"));
    frames().removeSpriteFramesFromFile("never-loaded.plist");  // ignored

    // The sheet no longer counts as loaded, so this add makes both frames anew for the removal by
    // name below.
    frames().addSpriteFramesWithFile("sheets/cards.plist");
    frames().removeSpriteFrameByName("ace.png");
    frames().removeSpriteFrameByName("never-added.png");  // ignored
    EXPECT_FALSE(has("ace.png"));
    EXPECT_TRUE(has("two.png"));
    // A sheet counts as loaded only while it has all its frames; losing "ace.png" is enough,
    // though "two.png" is still there.
    EXPECT_FALSE(frames().isSheetLoaded("sheets/cards.plist"));

    // This clears the frames of both sheets, including the rest of one that had already lost a
    // frame.
    frames().removeSpriteFrames();
    EXPECT_FALSE(has("two.png"));
    EXPECT_FALSE(has("other.png"));
    EXPECT_FALSE(frames().isSheetLoaded("other.plist"));
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoAndAReloadBringsThemBack) {
    writeCards();
    frames().addSpriteFramesWithFile("sheets/cards.plist");
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("ace.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite has to outlive step(), because its hold on "ace.png" is what makes that frame a
    // used one.
    sprite->retain();
    SpriteFrame* ace = sprite->getSpriteFrame();
    step();  // the autorelease pool lets go of this frame's objects

    // "ace.png" is held by the sprite as well and stays; nothing but the cache holds "two.png", so
    // it goes.
    frames().removeUnusedSpriteFrames();
    EXPECT_EQ(frames().getSpriteFrameByName("ace.png"), ace);
    EXPECT_FALSE(has("two.png"));
    EXPECT_FALSE(frames().isSheetLoaded("sheets/cards.plist"));

    // The sheet is incomplete and so is read again, but only the frame that went is made anew. The
    // sprite and the cache go on sharing one "ace.png".
    frames().addSpriteFramesWithFile("sheets/cards.plist");
    EXPECT_TRUE(frames().isSheetLoaded("sheets/cards.plist"));
    EXPECT_TRUE(has("two.png"));
    EXPECT_EQ(frames().getSpriteFrameByName("ace.png"), ace);  // kept, not made again
    // Balances the retain() above.
    sprite->release();
}

TEST_F(SpriteFrameCacheTest, TheLastSheetToNameAFrameOwnsIt) {
    writePng("a.png", 4, 4);
    writePng("b.png", 4, 4);
    // Both sheets name "shared.png", with different sizes (1 x 1 here, 2 x 2 in b.plist), so the
    // size tells whose frame the cache returns.
    writeSheet("a.plist", {{"shared.png", {0, 0, 1, 1}}, {"only-a.png", {0, 0, 1, 1}}});
    writeSheet("b.plist", {{"shared.png", {0, 0, 2, 2}}});
    frames().addSpriteFramesWithFile("a.plist");
    frames().addSpriteFramesWithFile("b.plist");
    EXPECT_EQ(frames().getSpriteFrameByName("shared.png")->getOriginalSize().width, 2);
    EXPECT_FALSE(frames().isSheetLoaded("a.plist"));  // it lost a frame

    // The sheet is no longer complete but still owns "only-a.png". Removing it takes that frame
    // and leaves "shared.png", which has passed to b.plist.
    frames().removeSpriteFramesFromFile("a.plist");
    EXPECT_TRUE(has("shared.png"));
    EXPECT_FALSE(has("only-a.png"));
    EXPECT_TRUE(frames().isSheetLoaded("b.plist"));
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsAddNothingAndLogOneLine) {
    writePng("pic.png", 4, 4);
    // Each sheet fails at a different point: no picture to be found, a picture but no frames, and
    // contents that are no property list. "missing.plist" is never written at all.
    writeSheet("no-picture.plist", {{"f.png", {0, 0, 1, 1}}});
    writeSheet("no-frames.plist", {}, "pic.png");
    writeFile("not-a-plist.plist", {'<', 'x', '>'});
    const char* sheets[] = {"missing.plist", "no-picture.plist", "no-frames.plist",
                            "not-a-plist.plist"};
    for (const char* sheet : sheets) {
        SCOPED_TRACE(sheet);
        // A new capture for each sheet, so that the count of one line holds for that sheet alone.
        LogCapture log;
        frames().addSpriteFramesWithFile(sheet);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(frames().isSheetLoaded(sheet));
    }
    EXPECT_FALSE(has("f.png"));

    LogCapture log;
    // A null texture does not make the sheet usable: the add fails with a single line, as it does
    // without the argument.
    frames().addSpriteFramesWithFile("no-picture.plist", nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, FramesOutsideThePictureAreSkipped) {
    writePng("pic.png", 4, 4);
    // "good.png" fills the 4 x 4 picture, so touching the edge is allowed. "too-wide.png" ends at
    // 1 + 4 = 5, "negative.png" starts at -1, "empty.png" has no width and "no-height.png" has
    // only three numbers.
    writeSheet("pic.plist", {{"good.png", {0, 0, 4, 4}},
                             {"too-wide.png", {1, 0, 4, 4}},
                             {"negative.png", {-1, 0, 2, 2}},
                             {"empty.png", {0, 0, 0, 2}},
                             {"no-height.png", {0, 0, 2}}});
    LogCapture log;
    frames().addSpriteFramesWithFile("pic.plist");
    // One line for each of the four frames left out.
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(has("good.png"));
    for (const char* name : {"too-wide.png", "negative.png", "empty.png", "no-height.png"}) {
        EXPECT_FALSE(has(name)) << name;
    }
    // Skipped frames do not count as lost ones: the sheet is loaded with the single frame that was
    // good.
    EXPECT_TRUE(frames().isSheetLoaded("pic.plist"));
}

TEST_F(SpriteFrameCacheTest, SpritesTakeTheirSizeFromThePictureOrTheFrame) {
    writeCards();
    eng::Sprite* fromFile = eng::Sprite::create("sheets/cards.png");
    ASSERT_NE(fromFile, nullptr);
    // Without a frame the sprite covers the whole 16 x 20 picture; the one made from "two.png"
    // below is 6 x 5.
    EXPECT_EQ(fromFile->getContentSize().width, 16);
    EXPECT_EQ(fromFile->getContentSize().height, 20);
    EXPECT_EQ(fromFile->getTexture()->getPath(), file("sheets/cards.png"));

    frames().addSpriteFramesWithFile("sheets/cards.plist");
    eng::Sprite* fromFrame = eng::Sprite::createWithSpriteFrameName("two.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize().width, 6);
    EXPECT_EQ(fromFrame->getContentSize().height, 5);
    // The sheet finds the picture the first sprite loaded, so both sprites draw from one texture
    // and differ only in their rectangle.
    EXPECT_EQ(fromFrame->getTexture(), fromFile->getTexture());
    EXPECT_EQ(fromFrame->getTextureRect().origin.x, 10);
}

TEST_F(SpriteFrameCacheTest, SpritesOfMissingPicturesOrFramesAreNullWithOneLogLine) {
    LogCapture log;
    EXPECT_EQ(eng::Sprite::create("nowhere.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("nowhere.png"), 1);

    // Cleared so that the counts below are those of the frame lookup alone.
    log.clear();
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("no-such-frame.png"), 1);
}

TEST_F(SpriteFrameCacheTest, APrefetchedSheetAddsNothingUntilAddedAndDecodesOnce) {
    writeCards();
    eng::TextureCache& textures = eng::TextureCache::instance();
    {
        LogCapture log;
        // A prefetch is silent for good, malformed and absent sheets alike; whoever adds the sheet
        // later gets the report.
        frames().prefetchSheet("sheets/cards.plist");
        writeFile("not-a-plist.plist", {'<', 'x', '>'});
        frames().prefetchSheet("not-a-plist.plist");
        frames().prefetchSheet("missing.plist");
        EXPECT_EQ(log.lines(), std::vector<std::string>{}) << "adding them reports";
    }
    EXPECT_FALSE(frames().isSheetLoaded("sheets/cards.plist"));
    EXPECT_EQ(textures.getTextureForKey("sheets/cards.png"), nullptr);

    frames().addSpriteFramesWithFile("sheets/cards.plist");
    EXPECT_TRUE(has("two.png"));
    // Waits for the loading thread first, since a needless second decode still under way might be
    // missed by the count.
    stepUntil([&] { return textures.getPendingDecodeCount() == 0; });
    EXPECT_EQ(textures.getDecodeCount(), 1);

    frames().prefetchSheet("sheets/cards.plist");  // its frames are here: nothing to do
    LogCapture log;
    // The silent failure of the earlier prefetch must not swallow this one: adding the sheet logs
    // its line.
    frames().addSpriteFramesWithFile("not-a-plist.plist");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, ASheetAddedAgainAfterItsFramesWentTakesItsFileAsItIsNow) {
    writeCards();
    frames().addSpriteFramesWithFile("sheets/cards.plist");
    frames().removeSpriteFrames();
    // The file has not changed here, so the same two frames must come back.
    frames().addSpriteFramesWithFile("sheets/cards.plist");
    EXPECT_TRUE(has("ace.png"));
    EXPECT_TRUE(has("two.png"));

    frames().removeSpriteFrames();
    // The new contents drop "two.png" and bring "three.png", so frames built from the earlier
    // contents would fail both checks below.
    writeSheet("sheets/cards.plist", {{"ace.png", {0, 0, 10, 20}}, {"three.png", {0, 0, 1, 1}}});
    frames().addSpriteFramesWithFile("sheets/cards.plist");
    EXPECT_TRUE(has("three.png"));
    EXPECT_FALSE(has("two.png"));
}

}  // namespace
