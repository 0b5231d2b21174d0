// Card links, the turn-up rule and the pile-kind queries.
#include "model/Card.h"

#include <cstdio>

#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"

Card::Card(CardSuit suit, CardValue value) : Card(suit, value, Position{0, 0}) {}

Card::Card(CardSuit suit, CardValue value, Position position)
    : suit_(suit), value_(value), position_(position) {
    // Clearing the card above turns a card without a pile face up; the face state set after it
    // wins, so a new card is always face down.
    setCardAbove(nullptr);
    setFaceState(kFaceDown);
}

void Card::setCardAbove(Card* card) {
    if (card == nullptr && !isDummy() && getLocationType() != kLocationStock) {
        faceState_ = kFaceUp;
    }
    cardAbove_ = card;
}

bool Card::isDummy() const {
    if (auto* table = dynamic_cast<const Table*>(location_)) {
        return table->isCardDummy(*this);
    }
    if (auto* foundation = dynamic_cast<const Foundation*>(location_)) {
        return foundation->isCardDummy(*this);
    }
    if (auto* deck = dynamic_cast<const Deck*>(location_)) {
        return deck->isCardDummy(*this);
    }
    return false;
}

CardLocation Card::getLocationType() const {
    if (dynamic_cast<const Table*>(location_) != nullptr) {
        return kLocationTableau;
    }
    if (dynamic_cast<const Foundation*>(location_) != nullptr) {
        return kLocationFoundation;
    }
    if (dynamic_cast<const Deck*>(location_) != nullptr) {
        return kLocationStock;
    }
    if (dynamic_cast<const ThreeTuplePile*>(location_) != nullptr) {
        return kLocationWaste;
    }
    return kLocationNone;
}

Card* Card::none() {
    static Card* const placeholder = new Card(kSuitNone, kValueNone);
    return placeholder;
}

void Card::printCard() const {
    std::printf("Suit: %d, Value: %d\n", suit_, value_);
}

void print(const std::vector<Card*>& cards) {
    for (const Card* card : cards) {
        card->printCard();
    }
}
