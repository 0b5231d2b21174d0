// The stock: the dealt board, draws of three and redeals.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ModelTestSupport.h"
#include "engine/base/Clock.h"
#include "model/Deck.h"
#include "model/QuindleNotSupportedException.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"
#include "model/State.h"

namespace {

using model_test::codeOf;

// Pattern index where row `row` of the tableau starts (at column `row`).
constexpr int kRowStart[] = {0, 7, 13, 18, 22, 25, 27};

// Each test gets a fresh stage dealt from the unchanged `allCodes` order, so the card at any place
// can be worked out from its index in `codes`. Members are built in the order written, so
// `pattern` must stay above `stage`, and `stage` above `deck`, which refers into it.
class DeckTest : public ::testing::Test {
  protected:
    const std::vector<std::string> codes = model_test::allCodes();
    const std::string pattern = model_test::patternWith({});
    Stage stage{ShuffleAdapter::parseShuffleString(pattern.c_str())};
    Deck& deck = *stage.getDeck();

    // Reads the waste in its own card order, the first card drawn at the front.
    std::vector<std::string> wasteCodes() const {
        return model_test::codesOf(stage.getThreeTuplePile()->getCards());
    }
};

TEST_F(DeckTest, DealtBoard) {
    // The stock is the pattern's last 24 cards in reverse: index 0 is pattern card 51 and index
    // 23, the top, is pattern card 28.
    std::vector<Card*> stock = deck.getCards();
    ASSERT_EQ(stock.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        Card& card = *stock[i];
        EXPECT_EQ(codeOf(card), codes[51 - i]) << "stock index " << i;
        EXPECT_EQ(card.getPosition(), (Position{i, 0}));
        EXPECT_EQ(card.getFaceState(), kFaceDown);
        // Stock cards are not linked to each other or to the placeholder; their order lives in the
        // deck's list alone.
        EXPECT_EQ(card.getCardAbove(), nullptr);
        EXPECT_EQ(card.getCardUnder(), nullptr);
        EXPECT_EQ(card.getLocationType(), kLocationStock);
    }
    ASSERT_EQ(deck.getDummyCards().size(), 1u);
    Card& stockPlaceholder = *deck.getDummyCards()[0];
    EXPECT_EQ(stockPlaceholder.getPosition(), (Position{-1, -1}));
    EXPECT_TRUE(stockPlaceholder.isDummy());
    EXPECT_EQ(stockPlaceholder.getFaceState(), kFaceDown);

    Table& table = *stage.getTable();
    EXPECT_EQ(table.getCards().size(), 28u);
    for (int column = 0; column < Table::kColumnCount; ++column) {
        // Climbs each column through the card-above links from its placeholder, which sits at row
        // -1, and checks the link back down at every step. A broken link in either direction
        // therefore fails here.
        Card* below = table.getDummyCards()[column];
        EXPECT_EQ(below->getPosition(), (Position{column, -1}));
        for (int row = 0; row <= column; ++row) {
            Card* card = below->getCardAbove();
            ASSERT_NE(card, nullptr) << "column " << column << " row " << row;
            // Row `row` starts at column `row`, hence the subtraction: column 3, row 1 is pattern
            // card 7 + 3 - 1 = 9, and column 6, row 6 is 27 + 6 - 6 = 27.
            EXPECT_EQ(codeOf(*card), codes[kRowStart[row] + column - row]);
            EXPECT_EQ(card->getPosition(), (Position{column, row}));
            EXPECT_EQ(card->getFaceState(), row == column ? kFaceUp : kFaceDown);
            EXPECT_EQ(card->getCardUnder(), below);
            EXPECT_EQ(card->getLocation(), &table);
            below = card;
        }
        // After the last row `below` is the column's top card, so nothing may lie on it.
        EXPECT_EQ(below->getCardAbove(), nullptr) << "column " << column;
    }
    EXPECT_TRUE(stage.getFoundation()->getCards().empty());
    EXPECT_TRUE(stage.getThreeTuplePile()->getCards().empty());
    EXPECT_EQ(deck.getRedealCount(), 0);
}

TEST_F(DeckTest, DrawsTakeThreeFromTheTopInPatternOrder) {
    deck.pushToThreeTuple(3);
    // Cards leave from the back of the stock list, so pattern card 28 comes first and the waste
    // runs in pattern order.
    EXPECT_EQ(wasteCodes(), (std::vector<std::string>{codes[28], codes[29], codes[30]}));
    deck.pushToThreeTuple(3);
    std::vector<Card*> waste = stage.getThreeTuplePile()->getCards();
    ASSERT_EQ(waste.size(), 6u);
    EXPECT_EQ(codeOf(*waste[5]), codes[33]);
    // The x of a waste position is the card's place within its draw, from 0, and the y is the
    // number of the draw, from 1. The sixth card is the third of the second draw, so (2, 2).
    EXPECT_EQ(waste[5]->getPosition(), (Position{2, 2}));
    EXPECT_EQ(deck.getCards().size(), 18u);
}

TEST_F(DeckTest, RedealGivesTheSameDrawsAgain) {
    // Three draws take pattern cards 28 to 36 and leave 15 in the stock. The second pass gives the
    // same nine only if the redeal puts them back on top of those 15 in their former order.
    for (int pass = 0; pass < 2; ++pass) {
        for (int draw = 0; draw < 3; ++draw) {
            deck.pushToThreeTuple(3);
        }
        EXPECT_EQ(wasteCodes(), std::vector<std::string>(codes.begin() + 28, codes.begin() + 37))
            << "pass " << pass;
        deck.pullFromThreeTuple();
        EXPECT_TRUE(stage.getThreeTuplePile()->getCards().empty());
    }
    EXPECT_EQ(deck.getRedealCount(), 2);
}

TEST_F(DeckTest, RedealOfTheWholeStockRestoresItFaceDown) {
    std::vector<Card*> before = deck.getCards();
    // Eight draws of three use up all 24 cards.
    for (int draw = 0; draw < 8; ++draw) {
        deck.pushToThreeTuple(3);
    }
    EXPECT_TRUE(deck.getCards().empty());

    deck.pullFromThreeTuple();

    // This compares card pointers, so the same objects must return in the same order, not merely
    // equal suits and values.
    EXPECT_EQ(deck.getCards(), before);
    for (int i = 0; i < 24; ++i) {
        // Position, face and links all change or may change in the waste, so the redeal has to set
        // each of them back to its dealt state.
        EXPECT_EQ(before[i]->getPosition(), (Position{i, 0}));
        EXPECT_EQ(before[i]->getFaceState(), kFaceDown);
        EXPECT_EQ(before[i]->getCardAbove(), nullptr);
        EXPECT_EQ(before[i]->getCardUnder(), nullptr);
    }
}

TEST_F(DeckTest, RedealOfAnEmptyWasteStillCounts) {
    std::vector<Card*> before = deck.getCards();
    deck.pullFromThreeTuple();
    // The count goes up per call, whether or not any card moved.
    EXPECT_EQ(deck.getRedealCount(), 1);
    EXPECT_EQ(deck.getCards(), before);
}

TEST_F(DeckTest, NothingMovesOntoOrOffTheStock) {
    Card& top = *deck.getCards().back();
    Card& tableauTop = *stage.getTable()->getCards().front();
    State snapshot({});
    EXPECT_FALSE(deck.canMoveCard(top));
    // Neither argument is at fault here: both are real cards, and the stock refuses to be a target
    // at all.
    EXPECT_FALSE(deck.canCardLayOnCard(tableauTop, top));
    try {
        deck.handleCard(tableauTop, top, snapshot);
        FAIL() << "expected a thrown QuindleNotSupportedException*";
    } catch (QuindleNotSupportedException* error) {
        std::unique_ptr<QuindleNotSupportedException> owned(error);
        EXPECT_STREQ(owned->what(), "Operation not supported");
    }
}

TEST_F(DeckTest, ShuffleMixesTheStockByTheClock) {
    // Both decks must shuffle at the same clock reading for their orders to match, so time is held
    // still across the two calls. The clock is shared by the whole process, which is why real time
    // is restored before any check runs.
    eng::Clock::useVirtual(1700000000LL * 1000000);
    // A second stage from the same pattern gives the second shuffle the same starting order.
    Stage other(ShuffleAdapter::parseShuffleString(pattern.c_str()));
    std::vector<std::string> before = model_test::codesOf(deck.getCards());
    deck.shuffle();
    other.getDeck()->shuffle();
    eng::Clock::useReal();

    std::vector<std::string> after = model_test::codesOf(deck.getCards());
    EXPECT_NE(after, before);
    EXPECT_EQ(after, model_test::codesOf(other.getDeck()->getCards())) << "same second, same order";
    // Sorting destroys the orders, so it comes after the order checks. Equal sorted lists show
    // that the shuffle lost and doubled no card.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

}  // namespace
