// The card-move manager: lookups, slots, runs and depth, drags and the movement chains.
#include "common/manager/ui/CardViewMoveManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/actions/Move.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/model/ModelTestSupport.h"
#include "game/view/CardTestSupport.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Move.h"
#include "model/QuindleException.h"
#include "model/ShuffleAdapter.h"
#include "model/Table.h"
#include "view/CardView.h"

namespace {

using model_test::findCard;

// Checks the card-move manager against one fixed board: where views belong, which cards travel
// together, how depth changes, and when chained movements end. SetUp plays the model into shape
// first and makes the views afterwards, so views start out matching the cards. Tests then disturb
// positions or depths, call the manager, and move the virtual clock to look at a movement before
// and after its end. Checks made without running the clock prove that something happened inside
// the call itself.
void expectPoint(const eng::Vec2& point, float x, float y) {
    EXPECT_FLOAT_EQ(point.x, x);
    EXPECT_FLOAT_EQ(point.y, y);
}

// A dealt board on stage: column 0 held the seven of hearts alone, which now lies with the eight
// of clubs from column 1 on the nine of hearts, the top of column 2; three cards were drawn.
class CardViewMoveManagerTest : public card_test::CardBoardTest {
  protected:
    void SetUp() override {
        CardBoardTest::SetUp();
        // The numbers are places in the deal, which goes row by row: 0 is column 0 in the first
        // row, 7 starts the second row at column 1, and 13 starts the third at column 2.
        stage = std::make_unique<Stage>(ShuffleAdapter::parseShuffleString(
            model_test::patternWith({{0, "7H"}, {7, "8C"}, {13, "9H"}}).c_str()));
        // Read before the moves below, so that the views are made in the order of the deal and not
        // in that of the changed piles.
        std::vector<Card*> dealOrder = stage->getAllCards();
        // The returned move belongs to the caller and is of no use here, so it is deleted at once.
        delete model_test::playMove(*stage, card("8C"), card("9H"));
        delete model_test::playMove(*stage, card("7H"), card("8C"));
        stage->getDeck()->pushToThreeTuple(3);
        board = std::make_unique<card_test::ViewBoard>(*stage, *layer, dealOrder);
    }
    void TearDown() override {
        CardBoardTest::TearDown();
        // The board goes before the stage because its views were made for the stage's cards.
        board.reset();
        stage.reset();
    }

    Card& card(const char* code) const { return *findCard(*stage, code); }
    CardView& view(const char* code) const { return board->viewOf(card(code)); }
    CardViewMoveManager& manager() const { return *board->manager; }
    CardView& placeholderView(int column) const {
        return board->viewOf(*stage->getTable()->getDummyCards()[column]);
    }
    // The view of column 2's bottom card, face down.
    CardView& closedView() const {
        return board->viewOf(*stage->getTable()->getDummyCards()[2]->getCardAbove());
    }
    // Moves every view away from its slot.
    void scatter() const {
        for (CardView* each : board->views) {
            each->setPosition(0, 0);
        }
    }

    std::unique_ptr<Stage> stage;
    std::unique_ptr<card_test::ViewBoard> board;
};

TEST_F(CardViewMoveManagerTest, ViewsAndCardsAreFoundByIdentity) {
    EXPECT_EQ(manager().cardViewForCard(card("9H"))->getCard(), &card("9H"));
    EXPECT_EQ(manager().cardForCardView(view("9H")), &card("9H"));

    // Made with new, so the test holds a reference and gives it up at the end, after the last use
    // of the view made for it.
    Card* twin = new Card(kHearts, kNine);  // equal suit and value, not on the stage
    CardView* stranger = CardView::create(*twin);
    try {
        manager().cardViewForCard(*twin);
        // Reached only if the lookup returned normally, as it would if cards were compared by suit
        // and value: the nine of hearts on the stage would then match.
        ADD_FAILURE() << "no exception";
    } catch (const QuindleException& error) {
        EXPECT_STREQ(error.what(), "Can't find cardView for card");
    }
    try {
        manager().cardForCardView(*stranger);
        ADD_FAILURE() << "no exception";
    } catch (const QuindleException& error) {
        EXPECT_STREQ(error.what(), "Can't find card for cardView");
    }
    twin->release();
}

TEST_F(CardViewMoveManagerTest, SlotsAreTurnedIntoSceneCoordinates) {
    // Heights are taken from the top edge because y grows upwards. In a window 640 high, height -
    // 5 is 635 and height - 361 is 279.
    const float height = eng::Director::instance().getWinSize().height;
    expectPoint(manager().originForCardView(board->viewOf(*stage->getDeck()->getCards()[0])), 10,
                height - 5);
    expectPoint(manager().originForCardView(placeholderView(0)), 321, height - 5);
    expectPoint(manager().originForPosition({2, 1}, kLocationWaste), 207, height - 5);
    expectPoint(manager().originForPosition({3, 0}, kLocationFoundation), 135, height - 361);
    EXPECT_EQ(board->misplacedViews(), "");
}

TEST_F(CardViewMoveManagerTest, RunsUnwindFromTheTableauButNotFromTheWaste) {
    const std::vector<CardView*> run = manager().unwindCardsAbove(view("9H"));
    const std::vector<CardView*> expected = {&view("9H"), &view("8C"), &view("7H")};
    EXPECT_EQ(run, expected);

    Card* oldestWaste = stage->getThreeTuplePile()->getCards().front();
    ASSERT_NE(oldestWaste->getCardAbove(), nullptr);  // the waste is one chain
    CardView& wasteView = board->viewOf(*oldestWaste);
    // Although another card lies above it in the chain, a waste card travels alone, so the result
    // holds just the view asked about.
    EXPECT_EQ(manager().unwindCardsAbove(wasteView), std::vector<CardView*>{&wasteView});

    // The order of the arguments matters: the second view must be the first one or lie above it.
    // The seven is found from the nine, but not the nine from the seven, nor the placeholder
    // beneath them.
    EXPECT_TRUE(manager().isInSameStack(&view("9H"), &view("9H")));
    EXPECT_TRUE(manager().isInSameStack(&view("9H"), &view("7H")));
    EXPECT_FALSE(manager().isInSameStack(&view("7H"), &view("9H")));
    EXPECT_FALSE(manager().isInSameStack(&view("9H"), &placeholderView(2)));
}

TEST_F(CardViewMoveManagerTest, DraggedRunHangsUnderThePoint) {
    // Only the nine is given a point. The others follow 30 lower each: 400, then 370, then 340.
    manager().moveCard(view("9H"), eng::Vec2(500, 400));
    expectPoint(view("9H").getPosition(), 500, 400);
    expectPoint(view("8C").getPosition(), 500, 370);
    expectPoint(view("7H").getPosition(), 500, 340);
}

TEST_F(CardViewMoveManagerTest, RaisingAndRestoringARun) {
    std::vector<int> before;
    for (CardView* each : board->views) {
        // Each view gets a depth of its own, 0, 1, 2 and so on, so that a raise which set a common
        // depth instead of adding 100 would show.
        each->setLocalZOrder(static_cast<int>(before.size()));
        before.push_back(each->getLocalZOrder());
    }
    manager().makeCardOnTop(view("8C"));
    for (std::size_t i = 0; i < board->views.size(); ++i) {
        const CardView* each = board->views[i];
        // The nine lies under the eight and stays where it is; only the eight and what it carries
        // go up.
        const bool raised = each == &view("8C") || each == &view("7H");
        EXPECT_EQ(each->getLocalZOrder(), before[i] + (raised ? 100 : 0));
    }
    manager().restoreCardZPosition(view("8C"));
    for (std::size_t i = 0; i < board->views.size(); ++i) {
        EXPECT_EQ(board->views[i]->getLocalZOrder(), before[i]);
    }
}

TEST_F(CardViewMoveManagerTest, SlideEndsWithTheColumnsReSpacedThenTheCallback) {
    CardView& seven = view("7H");
    seven.setPosition(0, 0);
    // A ten-second move towards the wrong place. Left running, it would count as a second action
    // and pull the seven away from its slot.
    seven.runAction(eng::MoveTo::create(10, eng::Vec2(0, 0)));
    bool columnsMoving = false;
    int calls = 0;
    manager().moveCardWithAnimation(seven, [&] {
        ++calls;
        // Read inside the callback, since the order is what counts: the columns must already be
        // moving when the caller is told. The nine was in its slot all along and still gets an
        // action.
        columnsMoving = view("9H").getNumberOfRunningActions() > 0;
    });
    EXPECT_EQ(seven.getNumberOfRunningActions(), 1u) << "what it was doing is stopped";
    loop.runFor(0.1);
    EXPECT_EQ(calls, 0);
    // The slide ends between 0.1 and 0.15 seconds, so these two checks stand on either side of its
    // end.
    loop.runFor(0.05);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(columnsMoving);
    loop.runFor(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(board->misplacedViews(), "");
}

TEST_F(CardViewMoveManagerTest, SlideOfARunCallsBackOnce) {
    scatter();
    int calls = 0;
    // Three views fly, but the callback belongs to the run as a whole and not to each view.
    manager().moveCardWithAnimation(view("9H"), [&calls] { ++calls; });
    loop.runFor(0.3);
    EXPECT_EQ(calls, 1);
    for (const char* code : {"9H", "8C", "7H"}) {
        EXPECT_EQ(view(code).getPosition(), manager().originForCardView(view(code))) << code;
    }
}

TEST_F(CardViewMoveManagerTest, EmptyChainsCallBackAtOnce) {
    int calls = 0;
    manager().openWithAnimation({}, [&calls] { ++calls; });
    manager().moveCardsToPositions({}, [&calls] { ++calls; });
    // No frame has run, so both callbacks must have been made before the calls returned.
    EXPECT_EQ(calls, 2);
    manager().openWithAnimation({}, {});  // empty callbacks are allowed
    manager().moveCardsToPositions({}, {});
}

TEST_F(CardViewMoveManagerTest, RevealFlipsOneViewAfterAnotherOnce) {
    CardView& first = view("9H");
    CardView& second = closedView();
    ASSERT_EQ(second.getCard()->getFaceState(), kFaceDown);
    CardView& third = view("7H");
    for (CardView* each : board->views) {
        // Set before the update, which then hides the pictures of open cards as well; otherwise
        // the flips would have nothing to reveal.
        each->revealPending = true;
        each->updateCardFaceState();
    }
    int calls = 0;
    // Four entries but only two views: a repeated view takes no second turn, whether the entries
    // are neighbours or apart.
    manager().openWithAnimation({&first, &first, &third, &first}, [&calls] { ++calls; });
    loop.runFor(0.16);
    EXPECT_TRUE(first.pictureSprite()->isVisible());
    EXPECT_FALSE(third.pictureSprite()->isVisible()) << "the second flip is still edge-on";
    EXPECT_EQ(calls, 0);
    loop.runFor(0.15);
    EXPECT_TRUE(third.pictureSprite()->isVisible());
    EXPECT_EQ(calls, 1) << "each view flipped once";
    // This view was not in the list, and revealing its neighbours leaves it closed.
    EXPECT_FALSE(second.pictureSprite()->isVisible());
}

TEST_F(CardViewMoveManagerTest, RevealEndsAtAFaceDownViewAndStillCallsBack) {
    CardView& closed = closedView();
    CardView& open = view("7H");
    int calls = 0;
    // The closed view comes first, so the chain stops there: the open one after it is never
    // started, and the callback comes within the call.
    manager().openWithAnimation({&closed, &open}, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(closed.getNumberOfRunningActions(), 0u);
    EXPECT_EQ(open.getNumberOfRunningActions(), 0u);
}

TEST_F(CardViewMoveManagerTest, FinishFliesCardsOneAfterAnotherAboveTheOthers) {
    scatter();
    CardView& nine = view("9H");
    CardView& eight = view("8C");
    const int nineDepth = nine.getLocalZOrder();
    const int eightDepth = eight.getLocalZOrder();
    int calls = 0;
    // The nine is listed twice to show that a repeat adds no third flight: the callback is due
    // once the eight has landed.
    manager().moveCardsToPositions({&nine, &eight, &nine}, [&calls] { ++calls; });
    EXPECT_EQ(nine.getLocalZOrder(), nineDepth + 100);
    EXPECT_EQ(eight.getLocalZOrder(), eightDepth + 100) << "lying on the nine, it is raised too";
    // Raised, but waiting: the eight starts only after the nine has arrived.
    EXPECT_EQ(eight.getNumberOfRunningActions(), 0u);
    step(2);
    EXPECT_EQ(nine.getPosition(), manager().originForCardView(nine));
    EXPECT_EQ(nine.getLocalZOrder(), nineDepth);
    // Still 100 up, not 200: being raised along with the nine and then for its own flight does not
    // add up.
    EXPECT_EQ(eight.getLocalZOrder(), eightDepth + 100);
    EXPECT_EQ(eight.getNumberOfRunningActions(), 1u);
    EXPECT_EQ(calls, 0);
    step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(eight.getLocalZOrder(), eightDepth);
    EXPECT_EQ(eight.getPosition(), manager().originForCardView(eight));
}

TEST_F(CardViewMoveManagerTest, FinishPlacesPlaceholderAndStockViewsAtOnce) {
    scatter();
    CardView& stockView = board->viewOf(*stage->getDeck()->getCards()[0]);
    CardView& placeholder = placeholderView(4);
    const int depth = stockView.getLocalZOrder();
    int calls = 0;
    manager().moveCardsToPositions({&stockView, &placeholder}, [&calls] { ++calls; });
    // Checked with no frame run. These views are set straight into their slots, without an action
    // or a raise, so the chain is over when the call returns.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stockView.getPosition(), manager().originForCardView(stockView));
    EXPECT_EQ(placeholder.getPosition(), manager().originForCardView(placeholder));
    EXPECT_EQ(stockView.getLocalZOrder(), depth);
    EXPECT_EQ(stockView.getNumberOfRunningActions(), 0u);
}

TEST_F(CardViewMoveManagerTest, ColumnCorrectionMovesOnlyRealTableauCards) {
    scatter();
    manager().correctCardPositions();
    loop.runFor(0.2);
    for (CardView* each : board->views) {
        const Card& shown = *each->getCard();
        const bool corrected = shown.getLocationType() == kLocationTableau && !shown.isDummy();
        // Works both ways: tableau cards must be in their slots, and all other views must still be
        // at (0, 0), which is the slot of none of them.
        EXPECT_EQ(each->getPosition() == manager().originForCardView(*each), corrected)
            << model_test::codeOf(shown);
    }
    // Unlike the correction, this brings every view home, placeholders, stock and waste included.
    manager().moveCards();
    loop.runFor(0.2);
    EXPECT_EQ(board->misplacedViews(), "");
}

}  // namespace
