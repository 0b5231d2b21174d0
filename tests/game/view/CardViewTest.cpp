// The card sprite: how it is built, its face states and waste looks, the flip and missing art.
#include "view/CardView.h"

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/view/CardTestSupport.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Table.h"
#include "support/LogCapture.h"

namespace {

using card_test::kCornerPath;

void expectPoint(const eng::Vec2& point, float x, float y) {
    EXPECT_FLOAT_EQ(point.x, x);
    EXPECT_FLOAT_EQ(point.y, y);
}

// The turn's last update leaves the corners within rounding of the plain rectangle.
void expectPlainQuad(const eng::Sprite& sprite, float width, float height) {
    // Corners are in the sprite's own unscaled space with the origin at the bottom left, so the
    // top left corner is (0, height).
    const eng::Quad& quad = sprite.getQuad();
    const std::pair<eng::Vec2, eng::Vec2> corners[] = {{quad.tl.position, eng::Vec2(0, height)},
                                                       {quad.bl.position, eng::Vec2(0, 0)},
                                                       {quad.tr.position, eng::Vec2(width, height)},
                                                       {quad.br.position, eng::Vec2(width, 0)}};
    for (const auto& [actual, expected] : corners) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }
}

// Adds checks that read a view's state from its parts: which picture the sprite holds and which
// children are visible. The views are made from cards laid in `hand` by codes such as "QH".
class CardViewTest : public card_test::CardArtTest {
  protected:
    // The picture a sprite shows, as the name it was asked for under the test root.
    std::string pictureOf(const eng::Sprite& sprite) const {
        // Gives a readable name for a sprite without a picture, so a comparison fails with a
        // message instead of using a null texture.
        if (sprite.getTexture() == nullptr) {
            return "(none)";
        }
        const std::string& path = sprite.getTexture()->getPath();
        return path.substr(root.path().size());
    }
    // The face needs all three children visible and the plain card picture behind them; one part
    // alone would also match a half-finished change.
    bool faceShown(const CardView& view) const {
        return view.pictureSprite()->isVisible() && view.valueLabel()->isVisible() &&
               view.suitSprite()->isVisible() && pictureOf(view) == "card_bg@2x.png";
    }
    // Also requires the view itself to be visible, which faceShown does not. A covered waste card
    // fails this check whatever picture it holds.
    bool backShown(const CardView& view, const std::string& back) const {
        return view.isVisible() && !view.pictureSprite()->isVisible() &&
               !view.valueLabel()->isVisible() && !view.suitSprite()->isVisible() &&
               pictureOf(view) == back;
    }
    // A failed ASSERT in a helper leaves only the helper; the calling test is marked as failed but
    // runs on.
    void removePicture(const std::string& name) {
        ASSERT_TRUE(eng::Files::instance().removeFile(file(name)));
    }

    const std::string themedBack = std::string(kCornerPath) + "card_bg_filled@2x.png";
    // Being a fixture member, it lives through the test body and TearDown, so the cards are still
    // there while the test uses their views.
    model_test::HandStage hand;
};

TEST_F(CardViewTest, RealCardIsBuiltFromFacePictureValueSuitAndSheetFrame) {
    Card* queen = hand.column(0, {"QH"}).back();
    CardView* view = CardView::create(*queen);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getCard(), queen);
    EXPECT_EQ(pictureOf(*view), "card_bg@2x.png");
    // The 200 x 280 picture at half scale gives the 100 x 140 box checked below. The anchor (0, 1)
    // makes the view's position its top left corner.
    EXPECT_FLOAT_EQ(view->getScale(), 0.5f);
    expectPoint(view->getAnchorPoint(), 0, 1);
    EXPECT_FLOAT_EQ(view->getBoundingBox().size.width, 100);
    EXPECT_FLOAT_EQ(view->getBoundingBox().size.height, 140);

    EXPECT_EQ(view->pictureSprite()->getSpriteFrame(),
              eng::SpriteFrameCache::instance().getSpriteFrameByName("q_hearts@2x.png"));
    expectPoint(view->pictureSprite()->getAnchorPoint(), 0, 0);
    expectPoint(view->pictureSprite()->getPosition(), 0, 0);

    eng::Label* label = view->valueLabel();
    EXPECT_EQ(label->getString(), "Q");
    EXPECT_EQ(label->getSystemFontName(), "Dosis-Medium.otf");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 54);
    EXPECT_EQ(label->getTextColor(), eng::Rgba(232, 64, 55, 255));
    expectPoint(label->getAnchorPoint(), 0, 0.5f);
    // Child positions are in the view's unscaled space: a height of 254 out of 280 appears as 127
    // out of 140 on the board.
    expectPoint(label->getPosition(), 8, 254);

    EXPECT_EQ(pictureOf(*view->suitSprite()), "suit/hearts_big@2x.png");
    expectPoint(view->suitSprite()->getAnchorPoint(), 0, 0.5f);
    expectPoint(view->suitSprite()->getPosition(), 58, 250);

    eng::ColorLayer* top = view->topCorner();
    expectPoint(top->getAnchorPoint(), 0, 1);
    expectPoint(top->getPosition(), 0, 240);
    EXPECT_FLOAT_EQ(top->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(top->getContentSize().height, 20);
    EXPECT_EQ(top->getOpacity(), 255);
    eng::ColorLayer* right = view->rightCorner();
    expectPoint(right->getAnchorPoint(), 0, 0.5f);
    expectPoint(right->getPosition(), 70, 0);
    EXPECT_FLOAT_EQ(right->getContentSize().width, 10);
    EXPECT_FLOAT_EQ(right->getContentSize().height, 280);
    // The right strip exists from the start but is transparent in the normal look; the compact
    // waste look makes it opaque.
    EXPECT_EQ(right->getOpacity(), 0);

    // Drawing order: top strip beneath, the picture above the value label, right strip on top.
    const std::vector<eng::Node*> expected = {top, view->suitSprite(), label, view->pictureSprite(),
                                              right};
    EXPECT_EQ(view->getChildren(), expected);
}

TEST_F(CardViewTest, BlackValuesAndTheThemeColourOfLaterViews) {
    CardView* ten = CardView::create(*hand.column(0, {"TS"}).back());
    EXPECT_EQ(ten->valueLabel()->getString(), "10");
    EXPECT_EQ(ten->valueLabel()->getTextColor(), eng::Rgba(21, 20, 19, 255));
    EXPECT_EQ(ten->topCorner()->getColor(), eng::Rgb(0, 0, 0));

    CardView::setCornerColor(eng::Rgba(121, 172, 211, 255));
    CardView* ace = CardView::create(*hand.column(1, {"AC"}).back());
    EXPECT_EQ(ace->topCorner()->getColor(), eng::Rgb(121, 172, 211));
    EXPECT_EQ(ace->rightCorner()->getColor(), eng::Rgb(121, 172, 211));
    // A view takes the theme colour when it is created. Changing the colour later leaves existing
    // views as they are, so the ten stays black.
    EXPECT_EQ(ten->topCorner()->getColor(), eng::Rgb(0, 0, 0));
}

TEST_F(CardViewTest, PlaceholdersShowTheirOwnPictureAndNeverChange) {
    runScene();
    struct Case {
        Card* placeholder;
        std::uint8_t opacity;
        std::uint8_t topStripOpacity;
    };
    // Table and deck placeholders are opaque, while a foundation placeholder is half transparent
    // and has its top strip hidden.
    for (Case c : {Case{hand.stage.getTable()->getDummyCards()[3], 255, 255},
                   Case{hand.stage.getDeck()->getDummyCards()[0], 255, 255},
                   Case{hand.stage.getFoundation()->getDummyCards()[2], 128, 0}}) {
        CardView* view = CardView::create(*c.placeholder);
        eng::Director::instance().getRunningScene()->addChild(view);
        EXPECT_EQ(view->pictureSprite(), nullptr);
        EXPECT_EQ(view->valueLabel(), nullptr);
        EXPECT_EQ(view->suitSprite(), nullptr);
        EXPECT_EQ(view->getChildrenCount(), 2u);  // the strips
        EXPECT_EQ(pictureOf(*view), "opac_back@2x.png");
        EXPECT_EQ(view->getOpacity(), c.opacity);
        EXPECT_EQ(view->topCorner()->getOpacity(), c.topStripOpacity);

        // On a real card this mark and a redraw would bring up the back. A placeholder must ignore
        // both.
        view->revealPending = true;
        view->updateCardFaceState();
        EXPECT_EQ(pictureOf(*view), "opac_back@2x.png");
        EXPECT_TRUE(view->isVisible());

        int calls = 0;
        view->openCardWithAnimation([&calls] { ++calls; });
        // The callback has to run at once, before the loop advances and without any action
        // started, so that a caller waiting for it can go on.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(view->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(CardViewTest, FaceDownAndPendingCardsShowTheCityBack) {
    // Only the last card of a column is laid face up: the five is closed and the king open.
    std::vector<Card*> column = hand.column(1, {"5S", "KH"});
    CardView* closed = CardView::create(*column[0]);
    EXPECT_TRUE(backShown(*closed, themedBack));

    CardView* king = CardView::create(*column[1]);
    EXPECT_TRUE(faceShown(*king));
    // The mark alone changes nothing on screen. It hides the face of a face-up card at the next
    // updateCardFaceState, and clearing it needs another redraw as well.
    king->revealPending = true;
    king->updateCardFaceState();
    EXPECT_TRUE(backShown(*king, themedBack));
    king->revealPending = false;
    EXPECT_TRUE(backShown(*king, themedBack)) << "only a redraw shows the face";
    king->updateCardFaceState();
    EXPECT_TRUE(faceShown(*king));

    CardView::setCornerCardsPath("");
    CardView* unthemed = CardView::create(*column[0]);
    EXPECT_TRUE(backShown(*unthemed, "card_bg_filled@2x.png"));
}

TEST_F(CardViewTest, CoveredWasteCardsAreInvisibleAndShowTheirBackOnceRedealt) {
    std::vector<Card*> older = hand.wasteGroup({"2C", "3D", "4S"});
    std::vector<Card*> newer = hand.wasteGroup({"5H"});
    // The four of spades is the last card of its own group, yet it is hidden because a newer group
    // has been laid after it.
    CardView* covered = CardView::create(*older[2]);
    CardView* top = CardView::create(*newer[0]);
    EXPECT_FALSE(covered->isVisible());
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(faceShown(*top));

    hand.stage.getDeck()->pullFromThreeTuple();
    // Makes sure that the redeal has moved the card in the model before the view is asked to
    // follow.
    ASSERT_EQ(older[2]->getLocationType(), kLocationStock);
    // The view does not follow the model by itself. This redraw makes it visible again and gives
    // it the back, as a stock card has.
    covered->updateCardFaceState();
    EXPECT_TRUE(backShown(*covered, themedBack));
}

TEST_F(CardViewTest, CompactWasteLookAndBack) {
    CardView* view = CardView::create(*hand.wasteGroup({"7D", "6C"})[0]);
    // The compact look changes four things together: the suit moves from (58, 250) to (12, 204),
    // its icon becomes the small one, the picture is hidden and the right strip turns opaque.
    view->prepareCardViewForTTP();
    expectPoint(view->suitSprite()->getPosition(), 12, 204);
    EXPECT_EQ(pictureOf(*view->suitSprite()), "suit/diamonds_small@2x.png");
    EXPECT_FALSE(view->pictureSprite()->isVisible());
    EXPECT_EQ(view->rightCorner()->getOpacity(), 255);

    // Going back must undo all four; one left over would show on a card that has been moved out of
    // the waste.
    view->updateCardViewToNormalState();
    expectPoint(view->suitSprite()->getPosition(), 58, 250);
    EXPECT_EQ(pictureOf(*view->suitSprite()), "suit/diamonds_big@2x.png");
    EXPECT_TRUE(view->pictureSprite()->isVisible());
    EXPECT_EQ(view->rightCorner()->getOpacity(), 0);
}

TEST_F(CardViewTest, HidingAndShowingTheCorners) {
    CardView* view = CardView::create(*hand.wasteGroup({"7D", "6C"})[0]);
    view->prepareCardViewForTTP();
    view->hideCorners();
    EXPECT_EQ(view->topCorner()->getOpacity(), 0);
    EXPECT_EQ(view->rightCorner()->getOpacity(), 0);
    // showCorners sets the normal look and does not restore what was there before hiding: the
    // right strip was opaque in the compact look but ends transparent.
    view->showCorners();
    EXPECT_EQ(view->topCorner()->getOpacity(), 255);
    EXPECT_EQ(view->rightCorner()->getOpacity(), 0);
}

TEST_F(CardViewTest, FlipTurnsEdgeOnShowsTheFaceAndCallsBackAfterAFadeIn) {
    eng::Scene* scene = runScene();
    Card* king = hand.column(0, {"KS"}).back();
    CardView* view = CardView::create(*king);
    scene->addChild(view);
    // Puts the back on a card that is already face up in the model, so that the flip has a face to
    // reveal.
    view->revealPending = true;
    view->updateCardFaceState();

    int calls = 0;
    view->openCardWithAnimation([&calls] { ++calls; });
    // The three runs end at 0.03, 0.08 and 0.15 seconds. The face must appear between the first
    // two and the fade must end between the last two, so a change to the flip's durations has to
    // keep to these windows or move them.
    loop.runFor(0.03);
    EXPECT_FALSE(view->pictureSprite()->isVisible()) << "still turning edge-on";
    loop.runFor(0.05);
    EXPECT_TRUE(faceShown(*view));
    // The face is already showing but its label is still fading in, so the callback must not have
    // run yet.
    EXPECT_LT(view->valueLabel()->getOpacity(), 255);
    EXPECT_EQ(calls, 0);
    loop.runFor(0.07);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(view->valueLabel()->getOpacity(), 255);
    EXPECT_TRUE(view->valueLabel()->isCascadeOpacityEnabled());
    expectPlainQuad(*view, 200, 280);
    expectPlainQuad(*view->suitSprite(), 40, 40);
    // The flip leaves the model and the pending mark alone.
    EXPECT_TRUE(view->revealPending);
    // While the mark stays set, a later updateCardFaceState would show the back again, so clearing
    // it is left to the code that set it.
    EXPECT_EQ(king->getFaceState(), kFaceUp);

    view->openCardWithAnimation({});  // an empty callback is allowed
    // Runs well past the 0.15 seconds in which the first flip ended, so no action should be left
    // on the view.
    loop.runFor(0.2);
    EXPECT_TRUE(faceShown(*view));
    EXPECT_EQ(view->getNumberOfRunningActions(), 0u);
}

TEST_F(CardViewTest, MissingFrameIsLoggedOnceAndTheCardStillReads) {
    // SetUp has already loaded the sheet, so its frames are taken out again before the first view
    // is made.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    testing_support::LogCapture log;
    Card* queen = hand.column(0, {"QH"}).back();
    CardView* first = CardView::create(*queen);
    CardView* second = CardView::create(*queen);
    // Two views ask for the same missing frame but only one report is written, so a full board
    // does not flood the log.
    EXPECT_EQ(log.count("q_hearts@2x.png"), 1);
    for (CardView* view : {first, second}) {
        // The picture child is still created, only without a frame, so code that uses
        // pictureSprite() on a real card needs no null check for this case.
        EXPECT_EQ(view->pictureSprite()->getSpriteFrame(), nullptr);
        EXPECT_EQ(view->valueLabel()->getString(), "Q");
        EXPECT_EQ(pictureOf(*view->suitSprite()), "suit/hearts_big@2x.png");
    }
    // A new theme brings its sheet: the name is looked up again.
    writeCardSheet();
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("cards/test/test_cards.plist");
    CardView::setCardsRootPath("cards/test/");
    EXPECT_NE(CardView::create(*queen)->pictureSprite()->getSpriteFrame(), nullptr);
}

TEST_F(CardViewTest, MissingSuitIconPutsTheSuitIntoTheValueLabel) {
    removePicture("suit/hearts_big@2x.png");
    testing_support::LogCapture log;
    CardView* queen = CardView::create(*hand.column(0, {"QH"}).back());
    CardView* two = CardView::create(*hand.column(1, {"2H"}).back());
    // Without the icon the suit's letter follows the value, so the queen of hearts can still be
    // told from the other queens.
    EXPECT_EQ(queen->valueLabel()->getString(), "QH");
    EXPECT_EQ(two->valueLabel()->getString(), "2H");
    // The suit sprite itself still exists and merely has no texture.
    EXPECT_EQ(queen->suitSprite()->getTexture(), nullptr);
    EXPECT_EQ(log.count("suit/hearts_big@2x.png"), 1);
    // Only the big hearts icon was removed. A spade still has its own, so its label stays the bare
    // value.
    EXPECT_EQ(CardView::create(*hand.column(2, {"2S"}).back())->valueLabel()->getString(), "2");
}

TEST_F(CardViewTest, MissingPicturesKeepTheCardSize) {
    removePicture("card_bg@2x.png");
    removePicture("opac_back@2x.png");
    removePicture(themedBack);
    testing_support::LogCapture log;
    std::vector<Card*> column = hand.column(0, {"4C", "9D"});
    CardView* open = CardView::create(*column[1]);
    CardView* placeholder = CardView::create(*hand.stage.getTable()->getDummyCards()[0]);
    for (CardView* view : {open, placeholder}) {
        EXPECT_EQ(view->getTexture(), nullptr);
        // The size must hold without a picture because board geometry is worked out from a view's
        // bounding box, as ViewBoard does with its first view.
        EXPECT_FLOAT_EQ(view->getBoundingBox().size.width, 100);
        EXPECT_FLOAT_EQ(view->getBoundingBox().size.height, 140);
    }
    // Asks for the missing picture once more; the count below must still be 1.
    open->updateCardFaceState();
    // The quotes in the pattern match the bare name only, not a longer path that ends in it.
    EXPECT_EQ(log.count("\"card_bg@2x.png\""), 1);
    EXPECT_EQ(log.count("opac_back@2x.png"), 1);
    // Without the city's back the plain back stands in.
    CardView* closed = CardView::create(*column[0]);
    EXPECT_TRUE(backShown(*closed, "card_bg_filled@2x.png"));
    // Made only to ask for the missing themed back a second time, which must not be logged again.
    CardView::create(*column[0]);
    EXPECT_EQ(log.count(themedBack), 1);
}

}  // namespace
