// The 104-character deal pattern as the solver reads it: the tableau row by row, then the stock
// in draw order.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "solver/Cards.h"

namespace solver {

// A deal laid out as it is dealt: column c holds rows 0 to c, row c face up on top; the stock
// lists the 24 cards in the order they are drawn (the first draw turns talon[0..2] over, with
// talon[2] on top).
struct Deal {
    std::array<std::array<CardId, kColumnCount>, kColumnCount> rows{};  // [column][row]
    std::array<CardId, kTalonCount> talon{};
};

// A pattern that is not 52 distinct known cards; the message says what is wrong with it.
class PatternError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a pattern; throws PatternError when it is not exactly 52 pairs of a known value
// ("A23456789TJQK") and suit ("CDSH") with every card once.
Deal parseDeal(const std::string& pattern);
// The pattern of a deal, the inverse of parseDeal.
std::string patternOf(const Deal& deal);
// Index in the pattern (0 to 27) of the tableau card at `row` of `column` (row <= column).
int patternIndexOf(int column, int row);

}  // namespace solver
