// Adding a card to a pile and taking it out again.
#include "model/Location.h"

#include <algorithm>

#include "model/Card.h"

// Keeps a card in one pile's list at a time: it leaves its old owner before it is appended here,
// and re-adding it to the same pile moves it to the end.
void Location::addCard(Card& card) {
    if (Location* previous = card.getLocation()) {
        previous->removeCard(card);
    }
    cards_.push_back(&card);
    card.setLocation(this);
}

void Location::removeCard(Card& card) {
    auto found = std::find(cards_.begin(), cards_.end(), &card);
    if (found != cards_.end()) {
        cards_.erase(found);
    }
}

// Sets only the owner; the placeholder is not put in the card list, so getCards does not return
// it.
Card* Location::makePlaceholder(Position position) {
    auto* placeholder = new Card(kSuitNone, kValueNone, position);
    placeholder->setLocation(this);
    return placeholder;
}

bool Location::holdsCard(const std::vector<Card*>& cards, const Card& card) {
    return std::find(cards.begin(), cards.end(), &card) != cards.end();
}

void Location::releaseCards(const std::vector<Card*>& cards) {
    for (Card* card : cards) {
        card->release();
    }
}
