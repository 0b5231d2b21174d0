// Moves on the compact board and its transposition key.
#include "solver/Board.h"

#include <algorithm>

namespace solver {
namespace {

// A column as 28 bits: face-down count, column (7 for any column without face-down cards,
// which are interchangeable), run length, lowest run card and, for each card above it, which
// suit of its colour it is (its value and colour follow from the card under it).
std::uint32_t columnCode(const Board& board, int column) {
    // The fields fill 28 bits: the count from bit 25, the column from 22, the length from 18, the
    // lowest card from 12 and up to twelve suit bits below. A run holds at most 13 cards, which
    // fits the four bits for its length.
    const int hidden = board.hiddenCount(column);
    const int length = board.runLength(column);
    std::uint32_t code = static_cast<std::uint32_t>(hidden) << 25;
    // Real columns are 0 to 6, so 7 is free to mean any. With cards face down the number has to
    // stay, as it tells which cards of the deal they are.
    code |= static_cast<std::uint32_t>(hidden > 0 ? column : 7) << 22;
    code |= static_cast<std::uint32_t>(length) << 18;
    if (length == 0)
        return code;
    code |= static_cast<std::uint32_t>(board.runCard(column, 0)) << 12;
    for (int i = 1; i < length; ++i) {
        // The shift makes clubs and diamonds 0, spades and hearts 1. For a king of hearts with the
        // queen of spades on it, the lowest card is 51 and bit 0 is set.
        code |= static_cast<std::uint32_t>(suitOf(board.runCard(column, i)) >> 1) << (i - 1);
    }
    return code;
}

// Spreads each input bit over the whole word. Every step can be undone, so different inputs give
// different results, and 0 stays 0.
std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

}  // namespace

Board::Board(const Deal& deal) : deal_(&deal) {
    for (int column = 0; column < kColumnCount; ++column) {
        // Column 3 starts with three cards face down, entries 0 to 2 of its row, and entry 3 face
        // up.
        hidden_[column] = static_cast<std::uint8_t>(column);
        push(column, deal.rows[column][column]);
    }
    for (int i = 0; i < kTalonCount; ++i) {
        talon_[i] = static_cast<std::uint8_t>(i);
    }
}

bool Board::isWon() const {
    return std::all_of(foundation_.begin(), foundation_.end(),
                       [](std::uint8_t height) { return height == kValueCount; });
}

bool Board::isClear() const {
    return talonSize_ == 0 && std::all_of(hidden_.begin(), hidden_.end(),
                                          [](std::uint8_t hidden) { return hidden == 0; });
}

bool Board::isSafeUp(CardId card) const {
    const int value = valueOf(card);
    // Only aces fit on a two and nothing fits on an ace, so neither is needed in the tableau.
    if (value <= 1)
        return true;
    const int suit = suitOf(card);
    const int otherColour = (suit + 1) & 3;  // the other colour's suits are suit ± 1
    // A black six has value 5: it passes once both red suits have height 5, their fives being up,
    // and the other black suit has height 4, its four being up.
    return foundation_[otherColour] >= value && foundation_[otherColour ^ 2] >= value &&
           foundation_[suit ^ 2] >= value - 1;
}

// To be called whenever cards have left a column. It does nothing while a face-up card remains or
// when none is face down.
void Board::reveal(int column) {
    if (runLength_[column] == 0 && hidden_[column] > 0) {
        // Lowered before the read, so the count is also the index of the card turned: from 3 it
        // drops to 2, and entry 2 is turned up.
        --hidden_[column];
        push(column, deal_->rows[column][hidden_[column]]);
    }
}

// Takes the card that is on top when the waste has the given size, which must be at least 1. The
// draws leading there are not played singly: for size 6, card 5 leaves and the waste becomes 5.
CardId Board::takeFromTalon(int wasteSizeWithCardOnTop) {
    const int index = wasteSizeWithCardOnTop - 1;
    const CardId card = talonCard(index);
    // The mask goes by the card's index in the deal, so the bit must be cleared before the copy
    // overwrites that entry.
    talonMask_ &= ~(1u << talon_[index]);
    std::copy(talon_.begin() + index + 1, talon_.begin() + talonSize_, talon_.begin() + index);
    --talonSize_;
    waste_ = static_cast<std::uint8_t>(index);
    return card;
}

// Carries out the move without testing whether it is legal; that is up to the caller.
void Board::apply(const Move& move) {
    switch (move.kind) {
        case Move::Kind::TalonToFoundation:
            ++foundation_[suitOf(takeFromTalon(move.from))];
            break;
        case Move::Kind::TalonToTableau:
            push(move.to, takeFromTalon(move.from));
            break;
        case Move::Kind::TableauToFoundation:
            ++foundation_[suitOf(topOf(move.from))];
            // The bit is cleared before the run shrinks, since topOf would then name another card.
            faceUp_ &= ~(std::uint64_t{1} << topOf(move.from));
            --runLength_[move.from];
            reveal(move.from);
            break;
        case Move::Kind::TableauToTableau:
            // The moved cards stay face up in the tableau, so faceUp_ keeps the same bits.
            for (int i = move.index; i < runLength_[move.from]; ++i) {
                push(move.to, run_[move.from][i]);
            }
            // The index of the first moved card equals the number of cards left behind. At 0 the
            // run is empty and reveal turns the next card.
            runLength_[move.from] = move.index;
            reveal(move.from);
            break;
        case Move::Kind::FoundationToTableau:
            // Here `from` is a suit. The height is lowered first, as a height of 5 means the top
            // card has value 4.
            push(move.to, cardOf(move.from, --foundation_[move.from]));
            break;
    }
}

// Plays at most one card, from the leftmost column that offers one, and sets `played` only when it
// returns true.
bool Board::playTopUp(Move& played) {
    for (int column = 0; column < kColumnCount; ++column) {
        const CardId top = topOf(column);
        if (top != kNoCard && goesUp(top) && isSafeUp(top)) {
            played = Move{Move::Kind::TableauToFoundation, static_cast<std::uint8_t>(column)};
            apply(played);
            return true;
        }
    }
    return false;
}

int Board::drawClass() const {
    return waste_ == talonSize_ ? 0 : waste_ % kDrawCount;
}

std::uint64_t Board::faceUpTwinPairs() const {
    constexpr std::uint64_t kLowerTwins = (std::uint64_t{1} << kPairs) - 1;
    // With the ace of clubs (0) and the ace of spades (26) both face up, the shift brings bit 26
    // onto bit 0, which stays set.
    return faceUp_ & (faceUp_ >> kPairs) & kLowerTwins;
}

void Board::settleTwins(std::uint64_t pairs) {
    // Filled for face-up cards alone, so `pairs` must name only twins that are both face up.
    std::array<std::int8_t, kCardCount> columnOf;
    std::array<std::int8_t, kCardCount> indexOf;
    for (int column = 0; column < kColumnCount; ++column) {
        for (int i = 0; i < runLength_[column]; ++i) {
            columnOf[run_[column][i]] = static_cast<std::int8_t>(column);
            indexOf[run_[column][i]] = static_cast<std::int8_t>(i);
        }
    }
    auto place = [&](int column, int index, CardId card) {
        run_[column][index] = card;
        columnOf[card] = static_cast<std::int8_t>(column);
        indexOf[card] = static_cast<std::int8_t>(index);
    };
    // A change can make an earlier pair movable again, so the search starts over after each one
    // and ends with a pass that changes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::uint64_t left = pairs; left != 0 && !changed; left &= left - 1) {
            const auto card = static_cast<CardId>(__builtin_ctzll(left));
            const auto twin = static_cast<CardId>(card + kPairs);
            const int column = columnOf[card];
            const int twinColumn = columnOf[twin];
            const int i = indexOf[card];
            const int twinIndex = indexOf[twin];
            // The lower twin must be a top and the higher one covered. Twins have the same colour
            // and value, so what lay on one fits on the other.
            if (i == runLength_[column] - 1 && twinIndex < runLength_[twinColumn] - 1) {
                // The cards on the higher twin go over to the lower one, a column top.
                for (int j = twinIndex + 1; j < runLength_[twinColumn]; ++j) {
                    place(column, runLength_[column]++, run_[twinColumn][j]);
                }
                runLength_[twinColumn] = static_cast<std::uint8_t>(twinIndex + 1);
                changed = true;
            } else if (i > 0 && twinIndex > 0 &&
                       run_[column][i - 1] > run_[twinColumn][twinIndex - 1]) {
                // Twins lying on twins trade places, so the lower lies on the lower.
                place(column, i, twin);
                // Only the two cards change places; those lying on them stay in their columns.
                place(twinColumn, twinIndex, card);
                changed = true;
            }
        }
    }
}

PositionKey Board::key() const {
    std::array<std::uint32_t, kColumnCount> codes{};
    const std::uint64_t pairs = faceUpTwinPairs();
    if (pairs == 0) {
        for (int column = 0; column < kColumnCount; ++column) {
            codes[column] = columnCode(*this, column);
        }
    } else {
        // Works on a copy, because the rearranged columns serve the key alone and the real board
        // must stay as played.
        Board settled = *this;
        settled.settleTwins(pairs);
        for (int column = 0; column < kColumnCount; ++column) {
            codes[column] = columnCode(settled, column);
        }
    }
    // Sorting makes the order of columns irrelevant. Those with cards face down remain distinct
    // through the column number in their code.
    std::sort(codes.begin(), codes.end());
    const std::uint64_t foundations = static_cast<std::uint64_t>(foundation_[0]) |
                                      static_cast<std::uint64_t>(foundation_[1]) << 4 |
                                      static_cast<std::uint64_t>(foundation_[2]) << 8 |
                                      static_cast<std::uint64_t>(foundation_[3]) << 12;
    // Two codes of 28 bits and 8 bits of foundation heights fill a word. Heights reach 13 and take
    // four bits each; the talon mask takes 24 bits above the last code.
    const std::uint64_t words[4] = {
        codes[0] | static_cast<std::uint64_t>(codes[1]) << 28 | (foundations & 0xff) << 56,
        codes[2] | static_cast<std::uint64_t>(codes[3]) << 28 | (foundations >> 8) << 56,
        codes[4] | static_cast<std::uint64_t>(codes[5]) << 28,
        codes[6] | static_cast<std::uint64_t>(talonMask_) << 28,
    };
    PositionKey key;
    for (std::uint64_t word : words) {
        // Each word is mixed into the result so far, so its place among the four counts too. The
        // two halves combine it differently and do not simply repeat each other.
        key.high = mix(key.high ^ word);
        key.low = mix(key.low + word * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL);
    }
    return key;
}

}  // namespace solver
