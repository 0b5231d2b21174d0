// Popping cards off a plain stack.
#include "model/CardStack.h"

// Takes cards off the back of the list, which is the top: after pushing A, B, C, popAll gives C,
// B, A.
Card* CardStack::popCard() {
    if (cards_.empty()) {
        return nullptr;
    }
    Card* top = cards_.back();
    cards_.pop_back();
    return top;
}

std::vector<Card*> CardStack::popAll() {
    std::vector<Card*> popped;
    while (Card* card = popCard()) {
        popped.push_back(card);
    }
    return popped;
}
