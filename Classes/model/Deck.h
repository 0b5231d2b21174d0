// The stock: deals the tableau, feeds the waste three cards at a time and takes it back.
#pragma once

#include <vector>

#include "model/StackedLocation.h"

class Table;
class ThreeTuplePile;

// Stock cards sit at (index from the bottom, 0) and carry no links; the placeholder sits at
// (-1, -1). Nothing is ever laid on the stock by a move.
class Deck final : public StackedLocation {
  public:
    // Makes one face-down card per element (52 for a deal), deals the first 28 to `table`
    // (`dealToTable`), makes the placeholder and numbers the cards left from the bottom.
    Deck(ThreeTuplePile& waste, Table& table, const std::vector<CardSuitAndValue>& cards);
    // Releases the placeholder; the cards belong to the deal's `Stage`.
    ~Deck();

    // Throws a newly allocated QuindleNotSupportedException (by pointer; the catcher deletes
    // it).
    Move* handleCard(Card& moving, Card& target, State& snapshot) override;
    bool canMoveCard(const Card& card) const override;
    bool canCardLayOnCard(const Card& moving, const Card& target) const override;

    // Hands the first 28 cards of the stock (fewer when it holds fewer) to the tableau.
    void dealToTable();
    // Draws: pops up to `count` cards off the top and hands them to the waste as one group,
    // the first popped at index 0. An empty stock still hands over an empty group.
    void pushToThreeTuple(int count);
    // Redeals: counts one redeal (also for an empty waste) and turns the waste back into the
    // stock face down, oldest waste card on top, so the next pass draws in the same order.
    void pullFromThreeTuple();
    // Shuffles the stock list (Park-Miller generator seeded with the time in seconds). The
    // game never calls it: deals come from stored patterns. Positions are not renumbered.
    void shuffle();

    ThreeTuplePile* getThreeTuplePile() const { return waste_; }
    std::vector<Card*> getDummyCards() const { return dummyCards_; }
    int getRedealCount() const { return redealCount_; }
    bool isCardDummy(const Card& card) const { return holdsCard(dummyCards_, card); }

    static constexpr int kDealtCardCount = 28;

  private:
    ThreeTuplePile* waste_;
    Table* table_;
    int redealCount_ = 0;
    std::vector<Card*> dummyCards_;
};
