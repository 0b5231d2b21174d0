// Reads a stored deal pattern into the 52 cards of a deal, in the order the stock expects.
#pragma once

#include <cstddef>
#include <vector>

#include "model/CardTypes.h"

// A pattern is 104 characters, 52 pairs of value ("A", "2" to "9", "T", "J", "Q", "K") and
// suit ("C", "D", "S", "H"). Pattern cards 0 to 27 give the tableau row by row (row r starts
// at column r), 28 to 51 the stock in draw order.
class ShuffleAdapter {
  public:
    // The 52 cards in stock-constructor order: the tableau column by column, then the stock
    // from bottom to top. Unknown characters give -1 for that suit or value and nothing else
    // is checked (duplicates pass); pairs past the 52nd are ignored. A pattern of 103
    // characters pairs its last one with the terminator (suit -1). A null pattern, or one of
    // fewer than 52 pairs, gives an empty list, which callers refuse.
    static std::vector<CardSuitAndValue> parseShuffleString(const char* pattern);

    // "A" 0, "2" to "9" 1 to 8, "T" 9, "J" 10, "Q" 11, "K" 12; any other character -1.
    static CardValue parseValue(char character);
    // "C" 0, "D" 1, "S" 2, "H" 3; any other character -1.
    static CardSuit parseSuit(char character);
    // The first 52 pairs, from pattern order into stock-constructor order; an empty list when
    // there are fewer than 52.
    static std::vector<CardSuitAndValue> convertParsedResult(
        const std::vector<CardSuitAndValue>& patternOrder);

    static constexpr std::size_t kDealSize = 52;
};
