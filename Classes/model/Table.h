// The seven tableau columns, kept in one list, with their seven placeholders.
#pragma once

#include <vector>

#include "model/Location.h"

// Column c's cards sit at (c, 0), (c, 1), ... on placeholder c at (c, -1). Only kings go on an
// empty column; elsewhere a card goes on the next higher value of the other colour, and a run
// of such cards moves as one.
class Table final : public Location {
  public:
    // Makes the seven placeholders, owned and released by this pile.
    Table();
    ~Table();

    // Lays `moving` on `target`, then each card that lay on `moving` on the one before it, each
    // such step a sub-move of the returned record. Throws QuindleException("Can't lay on card")
    // when `canCardLayOnCard` refuses.
    Move* handleCard(Card& moving, Card& target, State& snapshot) override;
    // False for a placeholder or a face-down card; otherwise true when the cards lying on it
    // form an alternating run descending by one.
    bool canMoveCard(const Card& card) const override;
    // A king on a placeholder; otherwise a valid sequence onto a card with nothing on it.
    bool canCardLayOnCard(const Card& moving, const Card& target) const override;

    // Deals `cards` in stock-constructor order: element c*(c+1)/2 + r goes to column c, row r,
    // face up only on the column's top row. Stops early when the list runs out.
    void dealInitial(const std::vector<Card*>& cards);
    // Whether `a` may lie on `b`: one red and one black, b one value higher.
    static bool isValidSequence(const Card& a, const Card& b);

    std::vector<Card*> getDummyCards() const { return dummyCards_; }
    bool isCardDummy(const Card& card) const { return holdsCard(dummyCards_, card); }

    static constexpr int kColumnCount = 7;

  private:
    std::vector<Card*> dummyCards_;
};
