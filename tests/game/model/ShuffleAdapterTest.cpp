// Deal patterns: characters, the reorder into stock order, and patterns of the wrong length.
#include "model/ShuffleAdapter.h"

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/Deck.h"
#include "model/Stage.h"
#include "model/Table.h"

namespace {

using model_test::codeOf;
using model_test::parseCode;

// Pattern card of each element of the parsed deal: the tableau column by column, then the
// stock from its bottom (pattern card 51) to its top (pattern card 28).
const int kPatternCardOfElement[] = {0,  1,  7,  2,  8,  13, 3,  9,  14, 18, 4,  10, 15,
                                     19, 22, 5,  11, 16, 20, 23, 25, 6,  12, 17, 21, 24,
                                     26, 27, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
                                     40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28};

// Patterns are written row by row but dealt column by column. Elements 1 and 2 are column 1, made
// of pattern cards 1 and 7, so with the plain order element 2 is codes[7], the eight of clubs.
TEST(ShuffleAdapter, ReordersPatternIntoStockOrder) {
    std::vector<std::string> codes = model_test::allCodes();
    std::vector<CardSuitAndValue> deal =
        ShuffleAdapter::parseShuffleString(model_test::patternWith({}).c_str());
    // An `ASSERT` because the loop below indexes all 52 elements.
    ASSERT_EQ(deal.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(deal[i], parseCode(codes[kPatternCardOfElement[i]])) << "element " << i;
    }
}

TEST(ShuffleAdapter, CharactersGiveSuitsAndValues) {
    struct Case {
        const char* pair;
        CardSuit suit;
        CardValue value;
    };
    // Each character is read alone: "1C" keeps its suit and loses only its value, while "10" loses
    // both, since ten is written T. Lower case is not accepted. An unknown character gives a none
    // value and does not reject the deal.
    const Case cases[] = {
        {"TS", kSpades, kTen},      {"AC", kClubs, kAce},          {"2D", kDiamonds, kTwo},
        {"9H", kHearts, kNine},     {"JS", kSpades, kJack},        {"QH", kHearts, kQueen},
        {"KC", kClubs, kKing},      {"10", kSuitNone, kValueNone}, {"ah", kSuitNone, kValueNone},
        {"1C", kClubs, kValueNone},
    };
    for (const Case& c : cases) {
        // Put the pair first: pattern card 0 is the deal's first element.
        std::string pattern = std::string(c.pair) + model_test::patternWith({}).substr(2);
        // The pair replaces the first two characters, so the length stays 104. A card may then
        // occur twice, which parsing allows.
        std::vector<CardSuitAndValue> deal = ShuffleAdapter::parseShuffleString(pattern.c_str());
        ASSERT_EQ(deal.size(), 52u) << c.pair;
        EXPECT_EQ(deal[0], (CardSuitAndValue{c.suit, c.value})) << c.pair;
    }
}

TEST(ShuffleAdapter, PatternLengths) {
    const std::string full = model_test::patternWith({});
    struct Case {
        std::string pattern;
        std::size_t elements;
    };
    // Only the length decides, and a deal has either 52 elements or none. 102 characters make 51
    // pairs and give nothing; 103 are enough, because the last one pairs with the string's
    // terminator. Characters past the 104th are ignored.
    const Case cases[] = {
        {"", 0},
        {"AS", 0},
        {full.substr(0, 101), 0},
        {full.substr(0, 102), 0},
        {full.substr(0, 103), 52},
        {full, 52},
        {full + "KH2C", 52},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShuffleAdapter::parseShuffleString(c.pattern.c_str()).size(), c.elements)
            << "length " << c.pattern.size();
    }
    // Null is treated like an empty pattern.
    EXPECT_TRUE(ShuffleAdapter::parseShuffleString(nullptr).empty());
}

TEST(ShuffleAdapter, OddLengthPairsTheLastCharacterWithTheTerminator) {
    const std::string full = model_test::patternWith({});
    std::vector<CardSuitAndValue> deal =
        ShuffleAdapter::parseShuffleString(full.substr(0, 103).c_str());
    ASSERT_EQ(deal.size(), 52u);
    // Pattern card 51 is the stock's bottom card, element 28.
    EXPECT_EQ(deal[28], (CardSuitAndValue{kSuitNone, parseCode(full.substr(102)).value}));
}

TEST(ShuffleAdapter, DuplicatesAreAccepted) {
    std::string pattern;
    for (int i = 0; i < 52; ++i) {
        // Every pair is the same card, so the result also shows that no check for a complete pack
        // takes place.
        pattern += "AS";
    }
    std::vector<CardSuitAndValue> deal = ShuffleAdapter::parseShuffleString(pattern.c_str());
    EXPECT_EQ(deal, std::vector<CardSuitAndValue>(52, CardSuitAndValue{kSpades, kAce}));
}

TEST(ShuffleAdapter, DealtStageFollowsThePattern) {
    // The chosen indexes are the corners of the deal: 0 is column 0's only card, 6 ends the first
    // row and so lies at the bottom of column 6, 27 is that column's top, and 28 and 30 are the
    // first and third cards drawn.
    const std::string pattern =
        model_test::patternWith({{0, "5C"}, {6, "9D"}, {27, "QS"}, {28, "KH"}, {30, "3S"}});
    Stage stage(ShuffleAdapter::parseShuffleString(pattern.c_str()));
    Table& table = *stage.getTable();

    Card& columnZero = *table.getDummyCards()[0]->getCardAbove();
    EXPECT_EQ(codeOf(columnZero), "5C");
    EXPECT_EQ(columnZero.getCardAbove(), nullptr) << "pattern card 0 is column 0's only card";
    Card& columnSixBottom = *table.getDummyCards()[6]->getCardAbove();
    EXPECT_EQ(codeOf(columnSixBottom), "9D");
    Card* columnSixTop = &columnSixBottom;
    // Follows the links upwards, as column 6 holds seven cards and its top is the one with nothing
    // above it.
    while (columnSixTop->getCardAbove() != nullptr) {
        columnSixTop = columnSixTop->getCardAbove();
    }
    EXPECT_EQ(codeOf(*columnSixTop), "QS");
    // Column 6, row 6: the seventh card, with rows counted from 0.
    EXPECT_EQ(columnSixTop->getPosition(), (Position{6, 6}));

    // The back of the stock list is its top, the next card to be drawn.
    EXPECT_EQ(codeOf(*stage.getDeck()->getCards().back()), "KH");
    stage.getDeck()->pushToThreeTuple(3);
    std::vector<Card*> waste = stage.getThreeTuplePile()->getCards();
    ASSERT_EQ(waste.size(), 3u);
    EXPECT_EQ(codeOf(*waste[0]), "KH");
    // First place in the draw, and draw number 1.
    EXPECT_EQ(waste[0]->getPosition(), (Position{0, 1}));
    EXPECT_EQ(codeOf(*waste[2]), "3S");
    // The card drawn last can be moved, while the first of the same three cannot.
    EXPECT_TRUE(stage.getThreeTuplePile()->canMoveCard(*waste[2]));
    EXPECT_FALSE(stage.getThreeTuplePile()->canMoveCard(*waste[0]));
}

}  // namespace
