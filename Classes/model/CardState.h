// One card's snapshot: its pile, position, face and links at snapshot time.
#pragma once

#include "model/CardTypes.h"

class Card;
class Location;

// Points at the card and its piles and neighbours; owns none of them.
class CardState {
  public:
    // Records the card's pile, position, face state, card under and card above.
    explicit CardState(Card* card);

    // Puts the card back as recorded: position, pile (the saved pile's `addCard` when it
    // changed), face state, card under, then card above (through the turn-up rule).
    void revert();

    Card* getCard() const { return card_; }
    Location* getLocation() const { return location_; }
    Position getPosition() const { return position_; }
    CardFaceState getFaceState() const { return faceState_; }

  private:
    Card* card_;
    Location* location_;
    Position position_;
    CardFaceState faceState_;
    Card* cardUnder_;
    Card* cardAbove_;
};
