// Pattern order: row r starts at column r, so row 0 holds columns 0 to 6, row 1 columns 1 to 6.
#include "solver/DealPattern.h"

#include <bitset>

namespace solver {
namespace {

// Converts between pattern text and a dealt layout in both directions. Both directions find a
// tableau card's place through patternIndexOf and put the stock right after the 28 tableau cards,
// so the two stay inverse as long as they share that order.
constexpr int kPatternLength = 2 * kCardCount;
constexpr int kTableauCards = 28;
// A character's place here is the card's value or suit number, used both for naming and for
// parsing. The suits alternate in colour, and the move generator counts on that when it steps by 1
// or 3 to reach the other colour.
const char kValues[] = "A23456789TJQK";
const char kSuits[] = "CDSH";

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

std::string nameOf(CardId card) {
    return {kValues[valueOf(card)], kSuits[suitOf(card)]};
}

CardId cardNamed(char value, char suit) {
    for (int v = 0; v < kValueCount; ++v) {
        for (int s = 0; s < kSuitCount; ++s) {
            if (kValues[v] == value && kSuits[s] == suit)
                return cardOf(s, v);
        }
    }
    return kNoCard;
}

// Adds up the lengths of the rows above (7, 6, 5 and so on), then the offset within the row.
// Column 3, row 2 gives 7 + 6 + 3 - 2 = 14; the last card, column 6, row 6, gives 27.
int patternIndexOf(int column, int row) {
    int index = 0;
    for (int r = 0; r < row; ++r) {
        index += kColumnCount - r;
    }
    return index + column - row;
}

Deal parseDeal(const std::string& pattern) {
    if (pattern.size() != kPatternLength) {
        throw PatternError("a deal pattern has 104 characters (52 cards), this one has " +
                           std::to_string(pattern.size()));
    }
    std::array<CardId, kCardCount> cards{};
    std::bitset<kCardCount> seen;
    for (int i = 0; i < kCardCount; ++i) {
        const std::string pair = pattern.substr(2 * static_cast<std::size_t>(i), 2);
        const CardId card = cardNamed(pair[0], pair[1]);
        // Checked before the bitset is used, so that only real card numbers index it.
        if (card == kNoCard) {
            throw PatternError("card " + std::to_string(i + 1) + " " + quoted(pair) +
                               " is not a card (values A23456789TJQK, suits CDSH)");
        }
        if (seen.test(card)) {
            throw PatternError("card " + std::to_string(i + 1) + " " + quoted(pair) +
                               " appears twice");
        }
        seen.set(card);
        cards[static_cast<std::size_t>(i)] = card;
    }
    Deal deal;
    for (int column = 0; column < kColumnCount; ++column) {
        // Cells with row > column keep their default value and do not stand for cards.
        for (int row = 0; row <= column; ++row) {
            deal.rows[column][row] = cards[static_cast<std::size_t>(patternIndexOf(column, row))];
        }
    }
    for (int i = 0; i < kTalonCount; ++i) {
        deal.talon[static_cast<std::size_t>(i)] =
            cards[static_cast<std::size_t>(kTableauCards + i)];
    }
    return deal;
}

std::string patternOf(const Deal& deal) {
    std::string pattern(kPatternLength, ' ');
    auto put = [&pattern](int index, CardId card) {
        pattern.replace(2 * static_cast<std::size_t>(index), 2, nameOf(card));
    };
    for (int column = 0; column < kColumnCount; ++column) {
        for (int row = 0; row <= column; ++row) {
            put(patternIndexOf(column, row), deal.rows[column][row]);
        }
    }
    for (int i = 0; i < kTalonCount; ++i) {
        put(kTableauCards + i, deal.talon[static_cast<std::size_t>(i)]);
    }
    return pattern;
}

}  // namespace solver
