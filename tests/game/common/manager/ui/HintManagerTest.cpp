// The hint on small boards: the search's move shown on the views, its flight there and back.
#include "common/manager/ui/HintManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/view/CardTestSupport.h"
#include "model/Card.h"
#include "model/Foundation.h"
#include "model/Table.h"
#include "view/CardView.h"

namespace {

// The hint found on a board: the views that fly and where the first of them arrives.
struct Shown {
    // In the order of the board's views; empty when no hint was found.
    std::vector<CardView*> flying;
    eng::Vec2 arrival;
};

// A test lays its cards on the hand first and then makes the views, because a view board shows
// only what was laid before it was made. The helpers turn cards into views or target slots, so
// that the expectations can be written in terms of cards.
class HintManagerTest : public card_test::CardBoardTest {
  protected:
    // Makes the views of the board laid so far, as the play layer lists them.
    void makeViews() {
        board = std::make_unique<card_test::ViewBoard>(hand.stage, *layer,
                                                       card_test::playOrder(hand.stage));
        // Renewed together with the board, so that the hints work with the card manager of the
        // views just made.
        hints = std::make_unique<HintManager>(*board->manager);
    }
    bool anyMoveLeft() {
        makeViews();
        // With true the move is only searched for; showHint passes false, which also sets the
        // cards flying.
        const bool found = hints->hintForCards(board->views, true);
        for (CardView* view : board->views) {
            EXPECT_EQ(view->getNumberOfRunningActions(), 0u) << "a search only moves nothing";
        }
        return found;
    }
    // Shows the hint and watches it until its cards have arrived.
    Shown showHint() {
        makeViews();
        Shown shown;
        if (!hints->hintForCards(board->views, false)) {
            return shown;
        }
        for (CardView* view : board->views) {
            // Right after the call a running action is what tells a hinted card from one that
            // stays where it is.
            if (view->getNumberOfRunningActions() > 0) {
                shown.flying.push_back(view);
            }
        }
        // At 0.15 s the cards have arrived and are not yet on the way back: the run test below
        // still finds them there at 0.4 s and home again at 0.55 s.
        loop.runFor(0.15);
        if (!shown.flying.empty()) {
            shown.arrival = shown.flying.front()->getPosition();
        }
        return shown;
    }
    std::vector<CardView*> viewsOf(const std::vector<Card*>& cards) const {
        std::vector<CardView*> views;
        for (const Card* card : cards) {
            views.push_back(&board->viewOf(*card));
        }
        return views;
    }
    // Where a card laid on `target` would go.
    eng::Vec2 slotOn(const Card& target) const {
        Position on = target.getPosition();
        // One row further in the same column: for a card at {4, 0} this asks for the slot {4, 1}.
        return board->manager->originForPosition({on.x, on.y + 1}, target.getLocationType());
    }
    Card& columnPlaceholder(int column) const {
        return *hand.stage.getTable()->getDummyCards()[column];
    }
    Card& foundationPlaceholder(int pile) const {
        return *hand.stage.getFoundation()->getDummyCards()[pile];
    }

    model_test::HandStage hand;
    std::unique_ptr<card_test::ViewBoard> board;
    std::unique_ptr<HintManager> hints;
};

TEST_F(HintManagerTest, WasteCardGoesUpBeforeAnyTableauMove) {
    // The ace is the last of the group and so the top waste card. The red two could also go onto
    // the black three, which makes this a choice between two moves.
    Card* ace = hand.wasteGroup({"9C", "AH"})[1];
    hand.column(0, {"5S", "2H"});
    hand.column(1, {"3S"});
    const Shown shown = showHint();
    EXPECT_EQ(shown.flying, viewsOf({ace}));
    EXPECT_EQ(shown.arrival, slotOn(foundationPlaceholder(0)));
}

TEST_F(HintManagerTest, TableauCardThatUncoversAClosedCardMovesWithItsRun) {
    // The 3 counts the open cards at the end of the column, so 4D is closed and the run that
    // uncovers it is 9H, 8C, 7H. The red nine fits on the black ten laid next.
    std::vector<Card*> run = hand.column(2, {"4D", "9H", "8C", "7H"}, 3);
    Card* ten = hand.column(4, {"TS"})[0];
    const Shown shown = showHint();
    const std::vector<Card*> expected(run.begin() + 1, run.end());
    ASSERT_EQ(shown.flying, viewsOf(expected));
    EXPECT_EQ(shown.arrival, slotOn(*ten));
}

// A five of hearts on the foundations could go onto the six of clubs; what may follow it decides.
class FoundationCardDownTest : public HintManagerTest {
  protected:
    void SetUp() override {
        HintManagerTest::SetUp();
        // The last card laid is the top of the pile, the one that could come down.
        five = hand.foundation(0, {"AH", "2H", "3H", "4H", "5H"}).back();
        six = hand.column(0, {"6C"})[0];
    }
    Card* five = nullptr;
    Card* six = nullptr;
};

TEST_F(FoundationCardDownTest, TheWasteCardCouldFollow) {
    // A black four fits on the red five once that lies on the six, which gives a reason to take
    // the five down.
    hand.wasteGroup({"4C"});
    const Shown shown = showHint();
    EXPECT_EQ(shown.flying, viewsOf({five}));
    EXPECT_EQ(shown.arrival, slotOn(*six));
}

TEST_F(HintManagerTest, HintedRunFliesOneRowLowerEachAndComesBack) {
    std::vector<Card*> column = hand.column(2, {"4D", "9H", "8C", "7H"}, 3);
    hand.column(4, {"TS"});
    makeViews();
    const std::vector<CardView*> run = viewsOf({column[1], column[2], column[3]});
    // Taken before the hint, which changes both the depth and the position of the flying views.
    std::vector<int> depths;
    std::vector<eng::Vec2> homes;
    for (CardView* view : run) {
        depths.push_back(view->getLocalZOrder());
        homes.push_back(view->getPosition());
    }
    ASSERT_TRUE(hints->hintForCards(board->views, false));
    EXPECT_EQ(run[0]->getLocalZOrder(), depths[0] + 100);
    // The first card is raised by 100 and the third by 300, so the later cards of the run stay
    // drawn over the earlier ones while they fly.
    EXPECT_EQ(run[2]->getLocalZOrder(), depths[2] + 300) << "raised with each card under it";

    loop.runFor(0.15);
    const float height = eng::Director::instance().getWinSize().height;
    for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_FLOAT_EQ(run[i]->getPositionX(), 761);
        // The ten lies 5 below the top edge and each row is 30 lower. In a window 640 high the
        // three cards arrive at 605, 575 and 545.
        EXPECT_FLOAT_EQ(run[i]->getPositionY(), height - 5 - 30 * static_cast<float>(i + 1));
    }
    // This makes 0.4 s since the hint began, and the next wait makes 0.55 s, when the cards are
    // home.
    loop.runFor(0.25);
    EXPECT_FLOAT_EQ(run[0]->getPositionY(), height - 35) << "still shown";
    loop.runFor(0.15);
    for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_EQ(run[i]->getPosition(), homes[i]);
        EXPECT_EQ(run[i]->getLocalZOrder(), depths[i]);
    }
    // Column 2, second card: the king of moves here is in the views alone, so the closed 4D still
    // lies above the nine in the model.
    EXPECT_EQ(column[1]->getPosition(), (Position{2, 1})) << "the model is not changed";
}

TEST_F(HintManagerTest, KingRunOntoAnEmptyColumnPutsItsFirstTwoCardsInOneSlot) {
    std::vector<Card*> column = hand.column(0, {"4D", "KH", "QS"}, 2);
    makeViews();
    ASSERT_TRUE(hints->hintForCards(board->views, false));
    loop.runFor(0.15);
    const eng::Vec2 emptyColumn =
        board->manager->originForCardView(board->viewOf(columnPlaceholder(1)));
    // On a real card the second one would arrive a row lower; over the placeholder of an empty
    // column it shares the slot of the first.
    EXPECT_EQ(board->viewOf(*column[1]).getPosition(), emptyColumn);
    EXPECT_EQ(board->viewOf(*column[2]).getPosition(), emptyColumn);
}

TEST_F(HintManagerTest, CoveredWasteCardShowsFullyWhileTheTopCardIsAway) {
    std::vector<Card*> group = hand.wasteGroup({"5C", "6D", "7S"});
    hand.column(5, {"8H"});
    makeViews();
    // The 6D lies directly under the 7S, which is the card that flies to the 8H.
    CardView& covered = board->viewOf(*group[1]);
    covered.prepareCardViewForTTP();
    ASSERT_TRUE(hints->hintForCards(board->views, false));
    EXPECT_TRUE(covered.pictureSprite()->isVisible());
    // Long enough for the flight, the stay and the way back, so the covered card should again show
    // only its corner.
    loop.runFor(0.6);
    EXPECT_FALSE(covered.pictureSprite()->isVisible());
    EXPECT_EQ(covered.rightCorner()->getOpacity(), 255);
}

TEST_F(HintManagerTest, ACheckOnlySaysWhetherAMoveIsLeft) {
    EXPECT_FALSE(anyMoveLeft()) << "an empty board";
    hand.wasteGroup({"6H"});
    // The red six from the waste fits on this black seven, the one move on the board.
    hand.column(3, {"7S"});
    EXPECT_TRUE(anyMoveLeft());
}

}  // namespace
