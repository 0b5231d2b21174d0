// A plain stack of card pointers.
#pragma once

#include <vector>

class Card;

// Holds pointers only; it owns no card.
class CardStack {
  public:
    void pushCard(Card* card) { cards_.push_back(card); }
    // Takes the top card off; null when the stack is empty.
    Card* popCard();
    // Pops every card into a list, top first.
    std::vector<Card*> popAll();

  private:
    std::vector<Card*> cards_;
};
