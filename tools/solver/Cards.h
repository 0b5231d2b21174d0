// Cards as small numbers for the solver: suit * 13 + value, with the rules' suits and values.
#pragma once

#include <cstdint>
#include <string>

namespace solver {

// 0 to 51; suits 0 clubs, 1 diamonds, 2 spades, 3 hearts (odd suits red); values 0 ace to 12 king.
using CardId = std::uint8_t;

constexpr int kCardCount = 52;
constexpr int kSuitCount = 4;
constexpr int kValueCount = 13;
constexpr int kColumnCount = 7;
constexpr int kTalonCount = 24;
constexpr int kDrawCount = 3;
constexpr int kKing = 12;
constexpr CardId kNoCard = 52;

constexpr CardId cardOf(int suit, int value) {
    return static_cast<CardId>(suit * kValueCount + value);
}
constexpr int suitOf(CardId card) {
    return card / kValueCount;
}
constexpr int valueOf(CardId card) {
    return card % kValueCount;
}
constexpr bool isRed(CardId card) {
    return (suitOf(card) & 1) != 0;
}
// Whether `card` may lie on `under` in the tableau: the other colour, one value lower.
constexpr bool fitsOn(CardId card, CardId under) {
    return isRed(card) != isRed(under) && valueOf(under) == valueOf(card) + 1;
}
// The card of the same value and colour in the other suit of that colour.
constexpr CardId twinOf(CardId card) {
    return cardOf(suitOf(card) ^ 2, valueOf(card));
}

// "TS" for the ten of spades: the deal pattern's value and suit characters.
std::string nameOf(CardId card);
// The card a pattern pair names, or kNoCard when either character is not a known one.
CardId cardNamed(char value, char suit);

}  // namespace solver
