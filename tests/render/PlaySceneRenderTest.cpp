// The play scene drawn offscreen and checked against its scene graph: each card's face or back at
// its slot as dealt and in mid-game, a card half-way through its turn, the top bar, and the
// no-moves and result dialogs over the dimmed board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/NoMovesDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "model/Card.h"
#include "model/CardTypes.h"
#include "render/ScreenChecks.h"
#include "support/TopBarGameTest.h"
#include "view/CardView.h"
#include "view/QNButton.h"

namespace {

using render_testing::Frame;

// Plays the game by taps and drags from the base fixture, draws the director's current list into a
// Frame and compares its pixels with the scene graph. Each test picks its deal before it starts
// the game, brings the board to the state it wants and then draws. A Frame is a snapshot while the
// nodes stay live, so nothing may move between drawing and checking. The dialog tests draw a
// second frame from the first one's list with the dialog taken out, which leaves the dialog as the
// sole difference between the two.
class PlaySceneRenderTest : public testing_support::TopBarGameTest {
  protected:
    void SetUp() override {
        TopBarGameTest::SetUp();
        setEconomy(1000, 0.5f, 2);
        // Made after the base set-up because the renderer takes its size from the director at this
        // moment.
        renderer = render_testing::frameSizedRenderer();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // The renderer is released first, while what the base fixture set up still stands.
        renderer.reset();
        TopBarGameTest::TearDown();
    }
    Frame draw() { return Frame(*renderer, render_testing::currentDrawList()); }

    // Every card shows the face picture when face up and the city's back when face down, and
    // those pictures' pixels wherever the card is in sight; returns how many faces were seen.
    int expectEveryCardAtItsSlot(const Frame& frame) {
        const eng::Texture* face = eng::TextureCache::instance().getTextureForKey("card_bg@2x.png");
        int facesSeen = 0;
        for (CardView* view : layer->getCardViews()) {
            const Card& card = *view->getCard();
            // A dummy has no face or back to compare, and an invisible view has no pixels on the
            // frame.
            if (card.isDummy() || !view->isVisible())
                continue;
            const std::string code = testing_support::codeOf(*view);
            // A card whose reveal is pending is already face up in the model but is still expected
            // to show its back.
            const bool faceUp = card.getFaceState() == kFaceUp && !view->revealPending;
            // Comparing two booleans catches both mistakes: a face-up card without the face
            // texture and a face-down card with it.
            EXPECT_EQ(view->getTexture() == face, faceUp) << code;
            const render_testing::PictureCheck check = render_testing::checkPicture(frame, *view);
            // A card wholly covered by others has no sample points and passes here as 0 == 0. The
            // returned count is what proves that cards were really looked at, so callers must
            // check it.
            EXPECT_EQ(check.matched, check.sampled) << code << ": " << check.firstMismatch;
            if (faceUp && check.sampled > 0)
                ++facesSeen;
        }
        return facesSeen;
    }

    std::unique_ptr<eng::render::OffscreenRenderer> renderer;
};

TEST_F(PlaySceneRenderTest, TheDealtBoardShowsEachFaceAndBackWhereItsCardLies) {
    useOnlyDeal(testing_support::kTouchDeal);
    startGameWithTopBar(0, 1);
    const Frame frame = draw();
    EXPECT_EQ(expectEveryCardAtItsSlot(frame), 7) << "the seven column tops are in sight";
    // The stock's top card: the city's back, drawn over the rest of the stock.
    const CardView* stockTop = nullptr;
    // The list is in drawing order, so the last stock card found lies over the others; the loop
    // must run to its end and not stop at the first match.
    for (eng::Node* node : frame.drawList()) {
        auto* view = dynamic_cast<CardView*>(node);
        if (view != nullptr && !view->getCard()->isDummy() &&
            view->getCard()->getLocationType() == kLocationStock)
            stockTop = view;
    }
    ASSERT_NE(stockTop, nullptr);
    EXPECT_NE(stockTop->getTexture()->getPath().find("athens_card_bg_filled"), std::string::npos);
    render_testing::expectShowsPicture(frame, *stockTop, 20);
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(frame), 20);
}

TEST_F(PlaySceneRenderTest, InMidGameEveryCardStillShowsAtItsSlot) {
    useOnlyDeal(testing_support::kTouchDeal);
    startGameWithTopBar(0, 1);
    doubleTap(*viewOf("AH"));  // to its foundation
    // The move to the foundation has to end before the drag, which starts from where the cards
    // lie.
    settle();
    dragTo(*viewOf("8S"), grabPoint(*viewOf("9H")));
    tapOn(*stockView());  // three cards to the waste
    const Frame frame = draw();
    EXPECT_GE(expectEveryCardAtItsSlot(frame), 8);
    render_testing::expectShowsPicture(frame, *viewOf("AH"), 20);
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(frame), 20);
}

// The turn narrows the card's quad towards its middle and then widens it with the face.
TEST_F(PlaySceneRenderTest, ACardHalfWayThroughItsTurnCoversANarrowerRectangle) {
    useOnlyDeal(testing_support::kTouchDeal);
    startGameWithTopBar(0, 1);
    CardView* card = viewOf("5D");
    const std::vector<eng::Node*> nothing;
    // A frame of an empty list is the reference, so the changed box is exactly what the card
    // covers. The card is drawn alone because its neighbours would otherwise cut into that box.
    const Frame empty(*renderer, nothing);
    const render_testing::PixelBox flat =
        render_testing::changedBox(empty, Frame(*renderer, {card}));
    card->openCardWithAnimation(nullptr);
    step(2);  // two thirds of the way to edge-on
    const render_testing::PixelBox turning =
        render_testing::changedBox(empty, Frame(*renderer, {card}));
    EXPECT_EQ(flat.width(), 160);
    // With a flat width of 160 pixels the turning card must stay under 160 * 3 / 4 = 120, yet
    // above 0, since it has not reached edge-on.
    EXPECT_LT(turning.width(), flat.width() * 3 / 4);
    EXPECT_GT(turning.width(), 0);
    EXPECT_NEAR((turning.x0 + turning.x1) / 2.0, (flat.x0 + flat.x1) / 2.0, 2)
        << "it turns about its middle";
}

TEST_F(PlaySceneRenderTest, TheTopBarShowsItsPanelsAndReadableTitles) {
    useOnlyDeal(testing_support::kTouchDeal);
    startGameWithTopBar(0, 1);
    const Frame frame = draw();
    int barSprites = 0;
    for (eng::Node* node : frame.drawList()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        // Climbs the parents until it meets the bar or runs out; ending at the bar means that the
        // node is the bar itself or lies somewhere beneath it.
        const eng::Node* above = node;
        while (above != nullptr && above != bar)
            above = above->getParent();
        // Sprites without one usable sample point, such as those that are covered or have no flat
        // opaque spot, are passed over and do not count towards the three below.
        if (sprite != nullptr && above == bar &&
            render_testing::checkPicture(frame, *sprite).sampled > 0) {
            render_testing::expectShowsPicture(frame, *sprite, 1);
            ++barSprites;
        }
    }
    EXPECT_GE(barSprites, 3);
    for (QNButton* button : {bar->getHintButton(), bar->getUndoButton()}) {
        ASSERT_NE(button->getTTFTitle(), nullptr);
        render_testing::expectGlyphsOf(*renderer, *button->getTTFTitle());
    }
}

TEST_F(PlaySceneRenderTest, TheNoMovesDialogDimsTheBoardByItsAlphaUnderItsButtons) {
    useOnlyDeal(testing_support::kDeadDeal);
    startGameWithTopBar(0, 1);
    // At most 36 taps, ending as soon as the dialog is up; if it has not come by then, the
    // assertion after the loop stops the test.
    for (int tap = 0; tap < 4 * 9 && shown<NoMovesDialog>() == nullptr; ++tap)
        tapOn(*stockView());
    NoMovesDialog* dialog = shown<NoMovesDialog>();
    ASSERT_NE(dialog, nullptr);
    // Gives the dialog a second to come to rest, as both frames below need it standing still.
    loop.runFor(1.0);
    const Frame dimmed = draw();
    // Built from the dimmed frame's own list, so both frames hold the same other nodes in the same
    // order.
    const Frame beneath(*renderer, render_testing::without(dimmed.drawList(), *dialog));
    eng::ColorLayer* dim = render_testing::dimLayerOf(*dialog);
    ASSERT_NE(dim, nullptr);
    EXPECT_GE(render_testing::expectDimmedBy(beneath, dimmed, *dim, *dialog), 200);
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(dimmed), 3);
}

TEST_F(PlaySceneRenderTest, TheResultDialogShowsItsStarsAndAReadableNext) {
    useOnlyDeal(testing_support::kFinishDeal);
    // The level reached here must be the one started on the next line.
    reachSubLevel(7, 2);
    startGameWithTopBar(7, 2);
    playFinishDealUntilLastMove();
    finishByLastMove();
    CompleteGameDialog* dialog = shown<CompleteGameDialog>();
    ASSERT_NE(dialog, nullptr);
    loop.runFor(3.0);
    const Frame dimmed = draw();
    EXPECT_GE(render_testing::expectSpritesShowTheirPictures(dimmed), 5);
    // The dialog goes with everything under it, the dim layer included, so this frame has the
    // board at full brightness.
    const Frame beneath(*renderer, render_testing::without(dimmed.drawList(), *dialog));
    eng::ColorLayer* dim = render_testing::dimLayerOf(*dialog);
    ASSERT_NE(dim, nullptr);
    EXPECT_GE(render_testing::expectDimmedBy(beneath, dimmed, *dim, *dialog), 50);
    QNButton* next = autoplay::findButtonTitled(*dialog, "Next");
    ASSERT_NE(next, nullptr);
    render_testing::expectGlyphsOf(*renderer, *next->getTTFTitle());
}

}  // namespace
