// Board geometry: pile rectangles, slots and the spacing of a column.
#include "view/PositionAdapter.h"

#include <gtest/gtest.h>

#include "game/view/CardTestSupport.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/QuindleException.h"
#include "model/Table.h"

namespace {

using model_test::HandStage;

// The expected numbers below hold for this size only. Tableau columns step by 110, the card width
// plus 10, and foundation slots step by 120 across and 160 down, each the card's side plus 20.
const eng::Size kCard(100, 140);

void expectPoint(const eng::Vec2& point, float x, float y) {
    EXPECT_FLOAT_EQ(point.x, x);
    EXPECT_FLOAT_EQ(point.y, y);
}

// The checks are non-fatal, so one wrong rectangle reports each of its differing numbers in a
// single run.
void expectRect(const eng::Rect& rect, float x, float y, float width, float height) {
    expectPoint(rect.origin, x, y);
    EXPECT_FLOAT_EQ(rect.size.width, width);
    EXPECT_FLOAT_EQ(rect.size.height, height);
}

TEST(PositionAdapterTest, SlotsOfEachPileForCardsOfOneHundredByOneFortyUnits) {
    HandStage hand;
    PositionAdapter adapter(kCard, hand.stage);
    expectPoint(adapter.coordinateForPosition({3, 0}, kLocationStock), 10, 5);
    // The first number of a position picks the slot along the waste: 207 is 133 plus two steps of
    // 37. The second number, 4 here, leaves y at 5.
    expectPoint(adapter.coordinateForPosition({2, 4}, kLocationWaste), 207, 5);
    expectPoint(adapter.coordinateForPosition({0, 1}, kLocationWaste), 133, 5);
    expectPoint(adapter.coordinateForPosition({0, 5}, kLocationFoundation), 15, 201);
    // Foundation slots fill a grid two wide, row by row. Index 3 is the second column of the
    // second row: 15 + 120 = 135 and 201 + 160 = 361.
    expectPoint(adapter.coordinateForPosition({3, 0}, kLocationFoundation), 135, 361);
    // The last of the seven columns: 321 + 6 * 110 = 981.
    expectPoint(adapter.coordinateForPosition({6, 0}, kLocationTableau), 981, 5);
    expectPoint(adapter.coordinateForPosition({0, 0}, kLocationTableau), 321, 5);
}

TEST(PositionAdapterTest, PileRectangles) {
    HandStage hand;
    PositionAdapter adapter(kCard, hand.stage);
    // Each rectangle starts where slot 0 of its pile lies, so a change to a pile's origin must
    // show both here and in the slot test.
    expectRect(adapter.getDeckRect(), 10, 5, 100, 140);
    expectRect(adapter.getThreeTuplePileRect(), 133, 5, 153, 140);
    expectRect(adapter.getTableRect(), 321, 5, 645, 530);
    expectRect(adapter.getFoundationRect(), 15, 201, 180, 274);
}

TEST(PositionAdapterTest, UnknownLocationThrows) {
    HandStage hand;
    PositionAdapter adapter(kCard, hand.stage);
    try {
        adapter.coordinateForPosition({0, 0}, kLocationNone);
        // Reached only when nothing was thrown. FAIL also leaves the test, before the loose card
        // below is created.
        FAIL() << "no exception";
    } catch (const QuindleException& error) {
        EXPECT_STREQ(error.what(), "Unknown location");
    }
    Card* loose = new Card(kHearts, kAce);  // in no pile
    // EXPECT_THROW lets the test go on after a failure, so the release below still runs.
    EXPECT_THROW(adapter.coordinateForCard(*loose), QuindleException);
    loose->release();
}

TEST(PositionAdapterTest, PlaceholdersTakeRowZeroOfTheirPile) {
    HandStage hand;
    hand.column(2, {"5S", "KH"});
    PositionAdapter adapter(kCard, hand.stage);
    const Table& table = *hand.stage.getTable();
    // Column 2 holds two cards, yet its placeholder stays at the column's top: x is 321 + 2 * 110
    // = 541 and y is 5.
    expectPoint(adapter.coordinateForCard(*table.getDummyCards()[2]), 541, 5);
    expectPoint(adapter.coordinateForCard(*table.getDummyCards()[4]), 761, 5);
    expectPoint(adapter.coordinateForCard(*hand.stage.getFoundation()->getDummyCards()[1]), 135,
                201);
    expectPoint(adapter.coordinateForCard(*hand.stage.getDeck()->getDummyCards()[0]), 10, 5);
}

TEST(PositionAdapterTest, ColumnOfThreeClosedAndTwoOpenCards) {
    HandStage hand;
    // The last argument is the number of open cards, counted from the end of the list, so 9H and
    // 8S are open.
    const std::vector<Card*> laid = hand.column(4, {"2C", "3C", "4C", "9H", "8S"}, 2);
    const Table& table = *hand.stage.getTable();
    EXPECT_EQ(getClosedCardHeightForY(table, 4), 16);
    // A row's offset is the sum of the steps of the cards above it, 16 for a closed card and 30
    // for an open one: three closed give 48, and the open 9H brings 8S to 78.
    const int expected[] = {0, 16, 32, 48, 78};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(tableColumnHeight(table, 4, row), expected[row]) << "row " << row;
    }
    PositionAdapter adapter(kCard, hand.stage);
    // The offset of 78 counts from the board's top margin of 5, which gives 83.
    expectPoint(adapter.coordinateForCard(*laid[4]), 761, 83);
    // The slot above the top card, where a card laid on it would go.
    EXPECT_EQ(tableColumnHeight(table, 4, 5), 108);
}

TEST(PositionAdapterTest, ClosedCardStepShrinksWithTheOpenCardsOfItsColumn) {
    struct Case {
        int faceUp;
        int step;
    };
    // The step loses 2 for each open card, from 20 down to a floor of 5: seven open give 20 - 14 =
    // 6, while eight would give 4 and are held at 5.
    for (Case c : {Case{0, 20}, Case{1, 18}, Case{5, 10}, Case{7, 6}, Case{8, 5}, Case{9, 5}}) {
        HandStage hand;
        hand.column(0, {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC"}, c.faceUp);
        // Were these three open cards counted too, the first case would give 14 instead of 20.
        hand.column(1, {"AH", "2H", "3H"}, 3);  // other columns do not count
        EXPECT_EQ(getClosedCardHeightForY(*hand.stage.getTable(), 0), c.step)
            << c.faceUp << " open";
    }
}

TEST(PositionAdapterTest, RowsZeroAndOneOfAnEmptyColumnShareASlot) {
    HandStage hand;
    const Table& table = *hand.stage.getTable();
    EXPECT_EQ(tableColumnHeight(table, 3, 0), 0);
    // With no card in row 0 there is nothing to step past, so the 30-unit steps begin only at row
    // 2.
    EXPECT_EQ(tableColumnHeight(table, 3, 1), 0);
    EXPECT_EQ(tableColumnHeight(table, 3, 2), 30);
    EXPECT_EQ(tableColumnHeight(table, 3, 3), 60);
}

}  // namespace
