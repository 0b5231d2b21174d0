// Recording and restoring one card.
#include "model/CardState.h"

#include "model/Card.h"
#include "model/Location.h"

// Copies one card's pile, position, face and links on construction, and writes them back on
// revert.
CardState::CardState(Card* card)
    : card_(card),
      location_(card->getLocation()),
      position_(card->getPosition()),
      faceState_(card->getFaceState()),
      cardUnder_(card->getCardUnder()),
      cardAbove_(card->getCardAbove()) {}

void CardState::revert() {
    card_->setPosition(position_);
    // The pile must be back before setCardAbove runs, because the turn-up rule asks for the
    // current pile: a stock card with nothing above it stays face down.
    if (location_ != nullptr && location_ != card_->getLocation()) {
        location_->addCard(*card_);
    }
    card_->setFaceState(faceState_);
    card_->setCardUnder(cardUnder_);
    card_->setCardAbove(cardAbove_);
}
