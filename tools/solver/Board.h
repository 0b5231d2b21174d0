// The solver's compact board: the face-down count and face-up run of each column, the height
// of each foundation suit and the cards left in stock and waste, which keep their draw order.
#pragma once

#include <array>
#include <cstdint>

#include "solver/Cards.h"
#include "solver/DealPattern.h"
#include "solver/Move.h"

namespace solver {

// A position's identity for the transposition table, without the waste's size. Positions that
// win or lose alike share it:
// - columns without face-down cards are interchangeable, so they are sorted;
// - cards lying on one of two face-up twins (same value and colour) while the other is a
//   column top can move across and back, so they are taken to lie on the lower twin;
// - two face-up twins lying on twins may trade places: whatever one position does with them,
//   the other does with the twin, and where a suit matters (a card going up) it first moves the
//   cards lying on the card across to its twin, which is then a top, reaching a position of the
//   previous kind. So the lower twin is taken to lie on the lower one.
struct PositionKey {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool operator==(const PositionKey& other) const {
        return high == other.high && low == other.low;
    }
};

// Copyable value; the deal it was made from must outlive it (face-down cards are read from it).
//
// The stock and the waste together are the talon: its cards in draw order, of which the first
// `wasteSize()` lie in the waste (the last of them on top). A draw moves the boundary three
// cards on; a redeal moves it back to 0. Cards only ever leave the talon.
class Board {
  public:
    explicit Board(const Deal& deal);

    int hiddenCount(int column) const { return hidden_[column]; }
    int runLength(int column) const { return runLength_[column]; }
    // The face-up run of a column from its lowest card (index 0) to its top.
    CardId runCard(int column, int index) const { return run_[column][index]; }
    // The column's top card, or kNoCard when the column is empty.
    CardId topOf(int column) const {
        const int length = runLength_[column];
        return length == 0 ? kNoCard : run_[column][length - 1];
    }
    // Cards of `suit` on the foundations (the next one up has this value).
    int foundationHeight(int suit) const { return foundation_[suit]; }
    int talonSize() const { return talonSize_; }
    int wasteSize() const { return waste_; }
    CardId talonCard(int index) const { return deal_->talon[talon_[index]]; }

    bool isWon() const;
    // No card is face down and the talon is empty: the cards can go up one by one.
    bool isClear() const;
    // Whether the foundations take `card` now.
    bool goesUp(CardId card) const { return foundation_[suitOf(card)] == valueOf(card); }
    // Whether a foundation card of this value and colour could never be wanted in the tableau:
    // every card that could be laid on it, and on those, is up already. (Cards may come back
    // down, which could make it wanted again; like other solvers, this one takes it as never.)
    bool isSafeUp(CardId card) const;

    void apply(const Move& move);
    // Plays up a column top that the foundations take and that isSafeUp; false when there is
    // none. Never a loss: nothing but cards from the foundations could ever be laid on it, and
    // the card it lay on is free. Playing up every card the foundations take could be one: the
    // card freed might go up in turn, and the first could no longer come back down onto it.
    bool playTopUp(Move& played);

    PositionKey key() const;
    // Positions that differ only in the waste's size reach one another by draws: from a waste
    // of w cards the game reaches w + 3, w + 6, ... and, after drawing through and redealing,
    // every multiple of 3. Class 0 (a multiple of 3, or the whole talon in the waste) is thus
    // reached from any waste size; class 1 or 2 only from smaller sizes of the same class.
    int drawClass() const;

  private:
    void push(int column, CardId card) {
        run_[column][runLength_[column]++] = card;
        faceUp_ |= std::uint64_t{1} << card;
    }
    void reveal(int column);
    // Twins are c and c + 26 (clubs and spades, diamonds and hearts): bit c of the result is
    // set when both c and c + 26 are face up in the tableau.
    std::uint64_t faceUpTwinPairs() const;
    // Rearranges those twins as the key reads them (see PositionKey). Each step lowers the
    // holder of the lowest card whose holder changes, so the steps end.
    void settleTwins(std::uint64_t pairs);

    static constexpr int kPairs = kCardCount / 2;
    CardId takeFromTalon(int wasteSizeWithCardOnTop);

    const Deal* deal_;
    std::array<std::uint8_t, kColumnCount> hidden_{};
    std::array<std::uint8_t, kColumnCount> runLength_{};
    std::array<std::array<CardId, kValueCount>, kColumnCount> run_{};
    std::array<std::uint8_t, kSuitCount> foundation_{};
    std::array<std::uint8_t, kTalonCount> talon_{};  // indices into the deal's talon
    std::uint8_t talonSize_ = kTalonCount;
    std::uint8_t waste_ = 0;
    std::uint32_t talonMask_ = (1u << kTalonCount) - 1;  // deal talon indices still present
    std::uint64_t faceUp_ = 0;                           // bit c: card c face up in a column
};

}  // namespace solver
