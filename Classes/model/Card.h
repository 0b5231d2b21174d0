// One playing card of the rules model, or the placeholder that marks the bottom of a pile.
#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "model/CardTypes.h"

class Location;

// A reference-counted engine object made with `new` and never autoreleased: its `Stage` (or,
// for a placeholder, the pile that made it) drops the one reference. Piles keep raw pointers.
//
// The card above and the card under link the cards of a tableau column or foundation pile into
// one chain that starts at the pile's placeholder, and the whole waste into one chain, oldest
// card at the bottom. Stock cards carry no links.
class Card : public eng::Object {
  public:
    // A face-down card in no pile, with no neighbours, at position (0, 0).
    Card(CardSuit suit, CardValue value);
    // The same, at `position`.
    Card(CardSuit suit, CardValue value, Position position);

    CardSuit getSuit() const { return suit_; }
    CardValue getValue() const { return value_; }

    CardFaceState getFaceState() const { return faceState_; }
    void setFaceState(CardFaceState faceState) { faceState_ = faceState; }

    Card* getCardAbove() const { return cardAbove_; }
    // The turn-up rule: clearing the card above (null) of a card that is neither a placeholder
    // nor in the stock turns it face up; a non-null card changes nothing but the link.
    void setCardAbove(Card* card);
    Card* getCardUnder() const { return cardUnder_; }
    void setCardUnder(Card* card) { cardUnder_ = card; }

    // The owning pile; null when the card is in no pile.
    Location* getLocation() const { return location_; }
    Location* getLocationPointer() const { return location_; }
    // Sets the owner only; the pile's list is not touched (see `Location::addCard`).
    void setLocation(Location* location) { location_ = location; }
    bool hasLocation() const { return location_ != nullptr; }

    Position getPosition() const { return position_; }
    void setPosition(Position position) { position_ = position; }

    // Whether the owning pile (tableau, foundations or stock) keeps this card in its placeholder
    // list. A card in no pile, or in the waste, is never a placeholder.
    bool isDummy() const;
    // The kind of the owning pile, by its dynamic type; kLocationNone without a pile.
    CardLocation getLocationType() const;

    // One process-wide placeholder card in no pile, made on first use and never freed.
    static Card* none();

    // Debug dump to standard output.
    void printCard() const;

  protected:
    ~Card() override = default;

  private:
    CardSuit suit_;
    CardValue value_;
    Location* location_ = nullptr;
    Card* cardAbove_ = nullptr;
    Card* cardUnder_ = nullptr;
    Position position_;
    CardFaceState faceState_ = kFaceDown;
};

// Debug dump of a list of cards to standard output, one "Suit: %d, Value: %d" line per card.
void print(const std::vector<Card*>& cards);
