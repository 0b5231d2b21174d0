// Tableau rules: which runs move, where cards may be laid, and how a run is carried over.
#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "model/Move.h"
#include "model/QuindleException.h"
#include "model/State.h"

namespace {

using model_test::codeOf;
using model_test::HandBoard;

// Checks the tableau on small hand-built boards: HandBoard lays named cards into columns, and each
// test then questions the table or hands it a card to move. Two tests run a list of cases through
// canCardLayOnCard and canMoveCard. The other two call handleCard, once with a lay that is
// accepted, where positions, links and faces are read back card by card, and once with a lay that
// is refused, where the links must be as before.
TEST(Table, CardCanLayOnCard) {
    HandBoard board;
    Card& eightClubs = *board.column(1, {"8C"})[0];
    Card& eightSpades = *board.column(2, {"8S"})[0];
    Card& eightDiamonds = *board.column(3, {"8D"})[0];
    // The 3D on top is what matters: 7H goes on the open 8S of column 2 but not on this one.
    Card& coveredEight = *board.column(4, {"8S", "3D"})[0];
    Card& emptyColumn = board.tablePlaceholder(0);
    Card& usedColumn = board.tablePlaceholder(1);

    struct Case {
        const char* moving;
        Card& target;
        bool accepted;
    };
    const Case cases[] = {
        {"KH", emptyColumn, true},   {"KC", emptyColumn, true},    {"QS", emptyColumn, false},
        {"AH", emptyColumn, false},  {"7H", eightClubs, true},     {"7H", eightSpades, true},
        {"7D", eightClubs, true},    {"7H", eightDiamonds, false}, {"7C", eightClubs, false},
        {"7H", coveredEight, false}, {"6H", eightClubs, false},    {"9H", eightClubs, false},
        {"7H", usedColumn, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.table.canCardLayOnCard(board.loose(c.moving), c.target), c.accepted)
            << c.moving << " on " << codeOf(c.target);
    }
}

TEST(Table, OnlyFaceUpAlternatingDescendingRunsMove) {
    HandBoard board;
    // The 3 leaves the last three cards face up, so KD lies face down under the run, while the two
    // three-card columns below are face up throughout.
    std::vector<Card*> run = board.column(0, {"KD", "9C", "8H", "7S"}, 3);
    std::vector<Card*> colourBreak = board.column(1, {"9C", "8D", "7D"}, 3);
    std::vector<Card*> valueBreak = board.column(2, {"9C", "7H", "6S"}, 3);

    struct Case {
        Card* card;
        bool movable;
        const char* what;
    };
    // A card moves only if all that lies on it continues the run. In 9C 8D 7D the red 7D on the
    // red 8D holds back both cards below it; in 9C 7H 6S the missing eight holds back 9C alone.
    const Case cases[] = {
        {run[1], true, "bottom of a whole run"},
        {run[2], true, "middle of a run"},
        {run[3], true, "top card"},
        {run[0], false, "face-down card"},
        {&board.tablePlaceholder(0), false, "placeholder"},
        {colourBreak[0], false, "colour break at the top"},
        {colourBreak[1], false, "same colour on it"},
        {colourBreak[2], true, "top above a colour break"},
        {valueBreak[0], false, "value break at the bottom"},
        {valueBreak[1], true, "run above a value break"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.table.canMoveCard(*c.card), c.movable) << c.what;
    }
}

TEST(Table, RunMovesWholeAndUncoveredCardTurnsUp) {
    HandBoard board;
    std::vector<Card*> from = board.column(0, {"KD", "9C", "8H", "7S"}, 3);
    Card& tenHearts = *board.column(1, {"4C", "TH"})[1];

    std::unique_ptr<Move> move(board.table.handleCard(*from[1], tenHearts, *new State({})));

    ASSERT_NE(move, nullptr);
    Card* expectedUnder = &tenHearts;
    // Each pass checks both directions of one link, then moves expectedUnder up by one card. TH
    // sits at row 1 of column 1, so from[1] lands at row 2 and from[3] at row 4.
    for (int i = 1; i <= 3; ++i) {
        Card& card = *from[i];
        EXPECT_EQ(card.getPosition(), (Position{1, 1 + i})) << codeOf(card);
        EXPECT_EQ(card.getCardUnder(), expectedUnder) << codeOf(card);
        EXPECT_EQ(expectedUnder->getCardAbove(), &card) << codeOf(card);
        EXPECT_EQ(card.getFaceState(), kFaceUp) << codeOf(card);
        EXPECT_EQ(card.getLocation(), &board.table);
        expectedUnder = &card;
    }
    EXPECT_EQ(from[3]->getCardAbove(), nullptr);
    EXPECT_EQ(from[0]->getCardAbove(), nullptr);
    EXPECT_EQ(from[0]->getFaceState(), kFaceUp) << "the uncovered king turns face up";
    // The king, 4C, TH and the three moved cards make six; placeholders are not counted.
    EXPECT_EQ(board.table.getCards().size(), 6u);
}

TEST(Table, RefusedLayThrowsBeforeChangingAnything) {
    HandBoard board;
    Card& sevenClubs = *board.column(0, {"7C"})[0];
    Card& eightClubs = *board.column(1, {"8C"})[0];
    State snapshot({});

    try {
        board.table.handleCard(sevenClubs, eightClubs, snapshot);
        FAIL() << "expected QuindleException";
    } catch (const QuindleException& error) {
        EXPECT_STREQ(error.what(), "Can't lay on card");
    }
    // Both ends still have their old links, so the refusal came before the move had touched either
    // card.
    EXPECT_EQ(sevenClubs.getCardUnder(), &board.tablePlaceholder(0));
    EXPECT_EQ(eightClubs.getCardAbove(), nullptr);
}

}  // namespace
