// Touches on a real game scene: taps, double taps, drags of cards and runs, drops by the
// largest overlap, refused drops, empty columns, draws, redeals and the no-moves search.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/manager/ui/ScoreManager.h"
#include "controller/Dialogs/NoMovesDialog.h"
#include "controller/Dialogs/UndoMoveDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/base/Clock.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Stage.h"
#include "support/GameSceneTest.h"
#include "view/CardView.h"

namespace {

using testing_support::codeOf;
using testing_support::dealPattern;
using testing_support::kDeadDeal;
using testing_support::kTouchDeal;

// Base for the touch tests. It compares two sides of the board: the model, read through
// positionOf, locationOf and stockOrder, and the views, whose resting places recordSlots stores
// for atHome to check later.
class GameLayerTouchesTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        setEconomy(100, 0.5f, 2);
    }

    // Records every view's position: the board at rest, each view at its slot.
    void recordSlots() {
        // A test may record again after a move, so places from the earlier board have to go first.
        slots_.clear();
        for (const CardView* view : layer->getCardViews())
            slots_[view] = view->getPosition();
    }
    // Whether the view has come to rest at the slot recorded for it.
    bool atHome(const std::string& code) const {
        // Needs recordSlots() on the same scene beforehand, since at() throws for a view that was
        // not recorded. A card passing its slot while still moving does not count as home.
        const CardView* view = viewOf(code);
        return view->getNumberOfRunningActions() == 0 && view->getPosition() == slots_.at(view);
    }

    // For a tableau card, x is the column and y the place within it, both counted from 0.
    Position positionOf(const std::string& code) const {
        return viewOf(code)->getCard()->getPosition();
    }
    int locationOf(const std::string& code) const {
        return viewOf(code)->getCard()->getLocationType();
    }
    // Follows the deck's own card order and finds each card's code through its view. A card
    // without a view would be left out, so a test should check the size as well.
    std::vector<std::string> stockOrder() const {
        std::vector<std::string> codes;
        for (const Card* card : layer->getStage()->getDeck()->getCards()) {
            for (const CardView* view : layer->getCardViews()) {
                if (view->getCard() == card)
                    codes.push_back(codeOf(*view));
            }
        }
        return codes;
    }

    std::map<const CardView*, eng::Vec2> slots_;
};

TEST_F(GameLayerTouchesTest, ATapWithoutDraggingSendsTheCardHomeAndCountsNoMove) {
    useOnlyDeal(kTouchDeal);
    startGame(0, 1);
    recordSlots();
    tapOn(*viewOf("5D"));
    EXPECT_TRUE(atHome("5D"));
    // The placement sound plays although the card only returns to its own slot.
    EXPECT_EQ(timesStarted("card_placement.mp4"), 1);
    EXPECT_EQ(score->getMoveCount(), 0);
    // With no move recorded, undo() has nothing to offer and must not open its dialog.
    layer->undo();
    step();
    EXPECT_EQ(shown<UndoMoveDialog>(), nullptr) << "nothing to undo";
}

TEST_F(GameLayerTouchesTest, ADoubleTapSendsTheCardToAFoundation) {
    useOnlyDeal(kTouchDeal);
    startGame(0, 1);
    doubleTap(*viewOf("AH"));
    EXPECT_EQ(locationOf("AH"), kLocationFoundation);
    EXPECT_EQ(positionOf("AH").x, 0) << "an ace takes the first empty pile";
    EXPECT_EQ(timesStarted("card_placement_foundation.mp4"), 1);
    EXPECT_EQ(score->getMoveCount(), 1);
    EXPECT_EQ(score->getScore(), 10);
    // The ace has left the tableau, so the resting places are taken afresh before the refused
    // double tap.
    recordSlots();
    // A double tap on a card no foundation takes slides it home.
    doubleTap(*viewOf("5D"));
    EXPECT_EQ(locationOf("5D"), kLocationTableau);
    EXPECT_TRUE(atHome("5D"));
    EXPECT_EQ(score->getMoveCount(), 1);
}

TEST_F(GameLayerTouchesTest, AnEmptyColumnTakesAKingAndNothingElse) {
    useOnlyDeal(kTouchDeal);
    startGame(0, 1);
    // Sending the ace up clears the first column, which the rest of the test drops on.
    doubleTap(*viewOf("AH"));
    CardView* emptyColumn = nullptr;
    for (CardView* view : layer->getCardViews()) {
        const Card& card = *view->getCard();
        // An empty column is still represented by a dummy card, and its view serves as the target
        // of the drop.
        if (card.isDummy() && card.getLocationType() == kLocationTableau &&
            card.getPosition().x == 0)
            emptyColumn = view;
    }
    ASSERT_NE(emptyColumn, nullptr);
    recordSlots();
    // The five is refused and stays in column 6, without being counted as a move.
    dragTo(*viewOf("5D"), autoplay::windowPointOf(*emptyColumn));
    EXPECT_EQ(positionOf("5D").x, 6);
    EXPECT_TRUE(atHome("5D"));

    // Fetched before the drag, because the king's link to the card below changes once it has
    // moved.
    const Card* underKing = viewOf("KD")->getCard()->getCardUnder();
    dragTo(*viewOf("KD"), autoplay::windowPointOf(*emptyColumn));
    EXPECT_EQ(positionOf("KD").x, 0);
    EXPECT_EQ(positionOf("KD").y, 0);
    EXPECT_EQ(underKing->getFaceState(), kFaceUp);
    // The ace and the king make two moves; the refused five adds none.
    EXPECT_EQ(score->getMoveCount(), 2);
    EXPECT_EQ(score->getScore(), 10 + 5) << "a tableau move that reveals a card";
}

TEST_F(GameLayerTouchesTest, ARunGoesWhereItOverlapsMostAndARefusedDropSlidesHome) {
    useOnlyDeal(kTouchDeal);
    startGame(0, 1);
    // Builds the run to be dragged: the eight lies on the nine in column 2, so taking hold of the
    // nine carries both.
    dragTo(*viewOf("8S"), autoplay::windowPointOf(*viewOf("9H")));
    ASSERT_EQ(positionOf("8S").x, 2);
    ASSERT_EQ(viewOf("9H")->getCard()->getCardAbove(), viewOf("8S")->getCard());
    recordSlots();

    // Held by its uncovered strip; mostly over K♦, which refuses it, partly over T♣, which
    // would take it.
    dragBetween(grabPoint(*viewOf("9H")), grabPoint(*viewOf("KD")) + eng::Vec2(-80, 0));
    EXPECT_EQ(positionOf("9H").x, 2);
    EXPECT_EQ(positionOf("8S").x, 2);
    EXPECT_TRUE(atHome("9H"));
    EXPECT_TRUE(atHome("8S"));
    // Still the one move that built the run, as the refused drop is not counted.
    EXPECT_EQ(score->getMoveCount(), 1);

    // Mostly over T♣, partly over T♠: both would take it.
    const Card* under = viewOf("9H")->getCard()->getCardUnder();
    dragBetween(grabPoint(*viewOf("9H")), grabPoint(*viewOf("TC")) + eng::Vec2(-80, 20));
    EXPECT_EQ(positionOf("9H").x, 4);
    EXPECT_EQ(positionOf("8S").x, 4);
    EXPECT_EQ(viewOf("TC")->getCard()->getCardAbove(), viewOf("9H")->getCard());
    EXPECT_EQ(under->getFaceState(), kFaceUp);
    // A run counts as one move, however many cards it carries.
    EXPECT_EQ(score->getMoveCount(), 2);
}

TEST_F(GameLayerTouchesTest, DrawsGiveThreeCardsAndTheEmptyStockRedealsInTheSameOrder) {
    // The pattern sets only the first three stock cards. They are drawn in this order, so the
    // seven ends on top of the waste.
    useOnlyDeal(dealPattern({}, {"5S", "6S", "7S"}));
    startGame(0, 1);
    const std::vector<std::string> dealtStock = stockOrder();
    // 52 cards less the 28 of the tableau leave 24, which is eight draws of three.
    ASSERT_EQ(dealtStock.size(), 24u);

    tapOn(*stockView());
    EXPECT_EQ(cardsIn(kLocationWaste).size(), 3u);
    EXPECT_EQ(viewOf("7S")->getCard()->getCardAbove(), nullptr) << "the third card is on top";
    // The third card drawn holds index 2 in the waste.
    EXPECT_EQ(positionOf("7S").x, 2);
    EXPECT_EQ(timesStarted("3_card_deal_deck.mp4"), 1);
    EXPECT_EQ(score->getMoveCount(), 0) << "a draw is no card move";
    for (int draw = 2; draw <= 8; ++draw)
        tapOn(*stockView());
    EXPECT_TRUE(layer->getStage()->getDeck()->getCards().empty());
    EXPECT_EQ(cardsIn(kLocationWaste).size(), 24u);

    // The ninth tap meets an empty stock, so it turns the waste back and draws nothing.
    tapOn(*stockView());
    EXPECT_EQ(stockOrder(), dealtStock);
    EXPECT_TRUE(cardsIn(kLocationWaste).empty());
    EXPECT_EQ(timesStarted("reshuffle_deck.mp4"), 1);
    EXPECT_EQ(layer->getStage()->getDeck()->getRedealCount(), 1);
    for (const std::string& code : dealtStock)
        EXPECT_EQ(viewOf(code)->getPosition(), stockView()->getPosition()) << code;
    // The same first three cards must come up again, with the seven on top.
    tapOn(*stockView());
    EXPECT_EQ(viewOf("7S")->getCard()->getCardAbove(), nullptr);
    EXPECT_EQ(locationOf("7S"), kLocationWaste);
}

TEST_F(GameLayerTouchesTest, TheFourthRedealWithoutAMoveLooksForAMoveAndFindsNone) {
    useOnlyDeal(kDeadDeal);
    startGame(0, 1);
    // Each pass is eight draws and one redeal. The first three redeals must go by without a search
    // result, so the dialog may appear only on the fourth.
    for (int pass = 1; pass <= 3; ++pass) {
        for (int draw = 0; draw < 8; ++draw)
            tapOn(*stockView());
        tapOn(*stockView());
        ASSERT_EQ(shown<NoMovesDialog>(), nullptr) << "pass " << pass;
    }
    EXPECT_EQ(timesStarted("reshuffle_deck.mp4"), 3);
    for (int draw = 0; draw < 8; ++draw)
        tapOn(*stockView());
    // Card and place are kept before the redeal, since afterwards this card is no longer in the
    // waste.
    const CardView* lastDrawn = wasteTop();
    const eng::Vec2 lastDrawnAt = lastDrawn->getPosition();
    tapOn(*stockView());
    EXPECT_NE(shown<NoMovesDialog>(), nullptr);
    EXPECT_EQ(timesStarted("reshuffle_deck.mp4"), 3) << "no sound for the searched redeal";
    EXPECT_EQ(layer->getStage()->getDeck()->getCards().size(), 24u);
    // The model has gone back to the stock while the view has not moved, so the two differ on
    // purpose here.
    EXPECT_EQ(lastDrawn->getCard()->getLocationType(), kLocationStock);
    EXPECT_EQ(lastDrawn->getPosition(), lastDrawnAt) << "the views stay where they were";
}

// Column tops over a stock whose every draw goes up at once (ace to six of each suit), so
// that stock and waste end empty; and whether a move is left then.
struct EmptiedStock {
    const char* name;
    std::array<std::vector<std::string>, 7> tops;
    bool noMovesLeft;
};

// Test names show the case's name.
void PrintTo(const EmptiedStock& c, std::ostream* out) {
    *out << c.name;
}

class GameLayerEmptiedStockTest : public GameLayerTouchesTest,
                                  public ::testing::WithParamInterface<EmptiedStock> {};

TEST_P(GameLayerEmptiedStockTest, ATapCountsARedealAndLooksForAMoveAtOnce) {
    // Each group of three runs downwards, so its lowest card is drawn last and lies on top: 3C,
    // 2C, AC lets the ace go up first, then the two and the three. The next group continues with
    // the four.
    const std::vector<std::string> stock = {"3C", "2C", "AC", "6C", "5C", "4C", "3D", "2D",
                                            "AD", "6D", "5D", "4D", "3S", "2S", "AS", "6S",
                                            "5S", "4S", "3H", "2H", "AH", "6H", "5H", "4H"};
    useOnlyDeal(dealPattern(GetParam().tops, stock));
    startGame(0, 1);
    for (int draw = 0; draw < 8; ++draw) {
        tapOn(*stockView());
        // wasteTop() is asked again for each tap, because the card below becomes the top once one
        // has gone up.
        for (int i = 0; i < 3; ++i)
            doubleTap(*wasteTop());
    }
    ASSERT_TRUE(cardsIn(kLocationWaste).empty());
    ASSERT_TRUE(layer->getStage()->getDeck()->getCards().empty());

    // Stock and waste are both empty, so this tap moves no card. It still counts as a redeal and
    // searches at once, without the three passes that a full waste takes.
    tapOn(*stockView());
    EXPECT_EQ(layer->getStage()->getDeck()->getRedealCount(), 1);
    EXPECT_EQ(shown<NoMovesDialog>() != nullptr, GetParam().noMovesLeft);
    EXPECT_EQ(timesStarted("reshuffle_deck.mp4"), 0) << "nothing came back to the stock";
}

// The foundations stand at six. The first board shows only black tens to kings, so none stacks on
// another and none goes up. In the second, the seven of hearts follows its six.
INSTANTIATE_TEST_SUITE_P(
    Boards, GameLayerEmptiedStockTest,
    ::testing::Values(EmptiedStock{"NoMoveLeft",
                                   {{{"KS"}, {"KC"}, {"QS"}, {"QC"}, {"JS"}, {"JC"}, {"TS"}}},
                                   true},
                      EmptiedStock{"ASevenGoesUp",
                                   {{{"KS"}, {"KC"}, {"QS"}, {"QC"}, {"JS"}, {"JC"}, {"7H"}}},
                                   false}),
    [](const ::testing::TestParamInfo<EmptiedStock>& param) {
        return std::string(param.param.name);
    });

TEST_F(GameLayerTouchesTest, ADoubleTapAcrossTheWrapOfTheMillisecondClockStillCounts) {
    useOnlyDeal(kTouchDeal);
    startGame(0, 1);
    // The millisecond readings are wrapped to 32 bits: the first tap ends just below the
    // largest reading, the second just after it has wrapped to the most negative one.
    const std::int64_t period = std::int64_t(1) << 32;
    const std::int64_t nowMs = eng::Clock::wallMicroseconds() / 1000;
    // Finds the start of the current span of 2^32 ms and goes to 40 ms before its middle, where a
    // signed 32-bit reading jumps from 2147483647 to -2147483648.
    std::int64_t beforeWrapMs = nowMs - nowMs % period + (std::int64_t(1) << 31) - 40;
    // If that point of the span has already passed, the next span is used, so the clock is only
    // set forward.
    if (beforeWrapMs < nowMs)
        beforeWrapMs += period;
    eng::Clock::setWallMicroseconds(beforeWrapMs * 1000);
    doubleTap(*viewOf("AH"));
    // The second reading is far smaller than the first, yet the short gap between the taps must
    // still be recognised.
    EXPECT_EQ(locationOf("AH"), kLocationFoundation);
}

// Where a drag takes hold of the view, in its own units: on its left or its top edge the drag
// offset has a zero component.
struct LevelGrab {
    const char* name;
    // True grabs the left edge at half height, so the offset is zero in x; false grabs the top
    // edge at half width, so it is zero in y.
    bool onTheLeftEdge;
};

class GameLayerLevelGrabTest : public GameLayerTouchesTest,
                               public ::testing::WithParamInterface<LevelGrab> {};

TEST_P(GameLayerLevelGrabTest, ADragHeldLevelWithTheCardNeitherFollowsNorDrops) {
    useOnlyDeal(kTouchDeal);
    startGame(0, 1);
    const CardView& held = *viewOf("8S");
    const eng::Size& size = held.getContentSize();
    // The points are in the card's own units with y growing upwards, so the full height is its top
    // edge.
    const eng::Vec2 grab = GetParam().onTheLeftEdge ? eng::Vec2(0, size.height / 2)
                                                    : eng::Vec2(size.width / 2, size.height);
    const eng::Vec2 before = held.getPosition();
    // The drag ends on the nine of hearts, which accepts this eight in the run test above. Only
    // the place of the grab can keep the card from moving.
    dragBetween(autoplay::windowPointOf(held, grab), autoplay::windowPointOf(*viewOf("9H")));
    // Compared without settling first: the view must be exactly where it was.
    EXPECT_EQ(held.getPosition(), before);
    EXPECT_EQ(positionOf("8S").x, 1) << "the 9H would have taken it";
    EXPECT_EQ(score->getMoveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Grabs, GameLayerLevelGrabTest,
                         ::testing::Values(LevelGrab{"LevelInX", true},
                                           LevelGrab{"LevelInY", false}),
                         [](const ::testing::TestParamInfo<LevelGrab>& grab) {
                             return std::string(grab.param.name);
                         });

}  // namespace
