// The waste: the cards drawn from the stock, in groups of up to three.
#pragma once

#include <vector>

#include "model/StackedLocation.h"

// A waste card sits at (index within its group, group number from 1). Only the newest group
// is face up; the whole waste is one chain of links, oldest card at the bottom. The waste has
// no placeholder.
class ThreeTuplePile final : public StackedLocation {
  public:
    ThreeTuplePile() = default;
    ~ThreeTuplePile() = default;

    // Cards never go onto the waste by a move: throws a newly allocated
    // QuindleNotSupportedException (by pointer; the catcher deletes it).
    Move* handleCard(Card& moving, Card& target, State& snapshot) override;
    // True when nothing lies on the card: only the top card moves.
    bool canMoveCard(const Card& card) const override;
    bool canCardLayOnCard(const Card& moving, const Card& target) const override;
    // When the leaving card is the first of its group, the previous group shows again (face
    // up); then the plain removal.
    void removeCard(Card& card) override;

    // Adds one new group: turns the waste face down, then appends `cards` face up at
    // (0, y), (1, y), ... with y = `getYIndex()`, and relinks the whole waste. An empty list
    // still turns every waste card face down.
    void addTuple(const std::vector<Card*>& cards);
    // Takes every card out (last first), clearing their links and owners; returns them oldest
    // first.
    std::vector<Card*> popAll();
    // The next group number: 1 + the highest group number in the waste (1 when empty).
    int getYIndex() const;
};
