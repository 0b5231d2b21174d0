// A pile used as a stack, bottom first: the base of the stock and the waste.
#pragma once

#include "model/Location.h"

class StackedLocation : public Location {
  public:
    // Takes the last (top) card off the list and clears its owner; null when the pile is empty.
    Card* popCard();
    // The same as `addCard`.
    void pushCard(Card& card) { addCard(card); }

  protected:
    StackedLocation() = default;
    ~StackedLocation() = default;
};
