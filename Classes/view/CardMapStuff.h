// The words that card picture names are made of.
#pragma once

#include <map>
#include <string>

#include "model/CardTypes.h"

// Suits give "clubs", "diamonds", "spades", "hearts"; values "a", "2" to "10", "j", "q", "k".
class CardMapStuff {
  public:
    CardMapStuff();

    // The word of a suit or value; "" for one outside the tables (placeholders included).
    std::string getCardSuitString(CardSuit suit) const;
    std::string getCardValueString(CardValue value) const;
    // The sheet frame of a card, "<value>_<suit>@2x.png" (the queen of hearts is
    // "q_hearts@2x.png"); "" when the suit or the value is -1.
    std::string getCardString(CardSuit suit, CardValue value) const;

  private:
    std::map<CardSuit, std::string> suits_;
    std::map<CardValue, std::string> values_;
};
