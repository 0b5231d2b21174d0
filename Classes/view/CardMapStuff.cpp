// Word tables for card picture names.
#include "view/CardMapStuff.h"

#include "common/utils/CommonUtils.h"

// Maps suits and values to the short words that card picture names are built from, through two
// tables filled by the constructor. The lookups only read them, so a key outside the tables gives
// an empty string and adds no entry.
CardMapStuff::CardMapStuff()
    : suits_{{kClubs, "clubs"}, {kDiamonds, "diamonds"}, {kSpades, "spades"}, {kHearts, "hearts"}},
      values_{{kAce, "a"},  {kTwo, "2"},   {kThree, "3"}, {kFour, "4"}, {kFive, "5"},
              {kSix, "6"},  {kSeven, "7"}, {kEight, "8"}, {kNine, "9"}, {kTen, "10"},
              {kJack, "j"}, {kQueen, "q"}, {kKing, "k"}} {}

std::string CardMapStuff::getCardSuitString(CardSuit suit) const {
    auto found = suits_.find(suit);
    return found != suits_.end() ? found->second : std::string();
}

std::string CardMapStuff::getCardValueString(CardValue value) const {
    auto found = values_.find(value);
    return found != values_.end() ? found->second : std::string();
}

std::string CardMapStuff::getCardString(CardSuit suit, CardValue value) const {
    // One placeholder part empties the whole name, and CardView takes an empty name as its cue to
    // build a placeholder.
    if (suit == kSuitNone || value == kValueNone) {
        return std::string();
    }
    return string_format("%s_%s@2x.png", getCardValueString(value).c_str(),
                         getCardSuitString(suit).c_str());
}
