// The abstract pile: a list of cards and the rules every pile answers.
#pragma once

#include <vector>

#include "model/CardTypes.h"

class Card;
class Move;
class State;

// Piles are owned and deleted through their concrete, final types (see `Stage`); the destructor
// is protected and not virtual, so deleting through a `Location*` does not compile.
//
// Callers ask `canCardLayOnCard` (and, for a card to be picked up, `canMoveCard`) on the
// target's pile before `handleCard`; the exceptions thrown there mark programming errors.
class Location {
  public:
    Location(const Location&) = delete;
    Location& operator=(const Location&) = delete;

    // Lays `moving` (and what lies on it) on `target`, a card of this pile with nothing on it,
    // and returns the undo record of the move, which owns `snapshot` (taken before the move).
    // When it throws, nothing was allocated and `snapshot` stays the caller's.
    virtual Move* handleCard(Card& moving, Card& target, State& snapshot) = 0;
    // Whether `card` (with the cards lying on it) may be picked up from this pile.
    virtual bool canMoveCard(const Card& card) const = 0;
    // Whether this pile takes `moving` on `target`, one of its cards or placeholders.
    virtual bool canCardLayOnCard(const Card& moving, const Card& target) const = 0;
    // Takes `card` out of its owning pile (that pile's `removeCard`), appends it to this pile's
    // list and makes this pile its owner. Position and links do not change.
    virtual void addCard(Card& card);
    // Takes `card` out of the list, keeping the others' order; nothing happens when the card
    // is not in it. The card's owner is left for the caller to replace.
    virtual void removeCard(Card& card);

    // A copy of the list, in order of arrival.
    std::vector<Card*> getCards() const { return cards_; }

  protected:
    Location() = default;
    ~Location() = default;

    // A face-down placeholder at `position` whose owner is this pile; the pile keeps it in its
    // placeholder list and releases it.
    Card* makePlaceholder(Position position);
    static bool holdsCard(const std::vector<Card*>& cards, const Card& card);
    static void releaseCards(const std::vector<Card*>& cards);

    std::vector<Card*> cards_;
};
