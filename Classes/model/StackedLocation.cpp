// Popping the top card of a stacked pile.
#include "model/StackedLocation.h"

#include "model/Card.h"

Card* StackedLocation::popCard() {
    if (cards_.empty()) {
        return nullptr;
    }
    Card* top = cards_.back();
    cards_.pop_back();
    top->setLocation(nullptr);
    return top;
}
