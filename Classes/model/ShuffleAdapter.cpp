// Deal pattern parsing and the reorder from pattern order to stock order.
#include "model/ShuffleAdapter.h"

#include <cstring>

namespace {

// The pattern lists the tableau by rows and the stock in draw order; the stock's constructor
// wants the tableau by columns and the stock from the bottom up.
constexpr int kTableauRows = 7;

// Pattern index of column `column`, row `row` (row <= column): rows 0 to row - 1 hold
// 7, 6, ... cards, and row `row` starts at column `row`.
int patternIndexOf(int column, int row) {
    int before = 0;
    for (int r = 0; r < row; ++r) {
        before += kTableauRows - r;
    }
    return before + column - row;
}

}  // namespace

CardValue ShuffleAdapter::parseValue(char character) {
    switch (character) {
        case 'A':
            return kAce;
        case 'T':
            return kTen;
        case 'J':
            return kJack;
        case 'Q':
            return kQueen;
        case 'K':
            return kKing;
        default:
            if (character >= '2' && character <= '9') {
                return static_cast<CardValue>(character - '2' + kTwo);
            }
            return kValueNone;
    }
}

CardSuit ShuffleAdapter::parseSuit(char character) {
    switch (character) {
        case 'C':
            return kClubs;
        case 'D':
            return kDiamonds;
        case 'S':
            return kSpades;
        case 'H':
            return kHearts;
        default:
            return kSuitNone;
    }
}

std::vector<CardSuitAndValue> ShuffleAdapter::convertParsedResult(
    const std::vector<CardSuitAndValue>& patternOrder) {
    if (patternOrder.size() < kDealSize) {
        return {};
    }
    std::vector<CardSuitAndValue> stockOrder;
    stockOrder.reserve(kDealSize);
    for (int column = 0; column < kTableauRows; ++column) {
        for (int row = 0; row <= column; ++row) {
            stockOrder.push_back(
                patternOrder[static_cast<std::size_t>(patternIndexOf(column, row))]);
        }
    }
    std::size_t tableauSize = stockOrder.size();
    for (std::size_t k = kDealSize; k > tableauSize; --k) {
        stockOrder.push_back(patternOrder[k - 1]);
    }
    return stockOrder;
}

std::vector<CardSuitAndValue> ShuffleAdapter::parseShuffleString(const char* pattern) {
    if (pattern == nullptr) {
        return {};
    }
    std::size_t length = std::strlen(pattern);
    std::vector<CardSuitAndValue> pairs;
    // An odd length pairs the last character with the terminator, which reads as suit -1.
    for (std::size_t position = 0; position < length; position += 2) {
        pairs.push_back({parseSuit(pattern[position + 1]), parseValue(pattern[position])});
    }
    return convertParsedResult(pairs);
}
