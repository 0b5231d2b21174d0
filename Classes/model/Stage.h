// The four piles of one deal, built from a parsed deal pattern.
#pragma once

#include <vector>

#include "model/CardTypes.h"

class Card;
class Deck;
class Foundation;
class Table;
class ThreeTuplePile;

// Owns the piles and every card of the deal. Destroying the stage releases the 52 cards (the
// piles release their placeholders) and deletes the piles through their concrete types; undo
// records and card views of the deal must not be used after it.
class Stage {
  public:
    // Builds the waste, the foundations, the tableau and then the stock, which deals the
    // tableau. `cards` is the 52 elements in `ShuffleAdapter::parseShuffleString` order; a
    // shorter list deals only the cards it has.
    explicit Stage(const std::vector<CardSuitAndValue>& cards);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Deck* getDeck() const { return deck_; }
    Foundation* getFoundation() const { return foundation_; }
    Table* getTable() const { return table_; }
    ThreeTuplePile* getThreeTuplePile() const { return waste_; }

    // Every card, placeholders included, in this order: the stock (bottom first), its
    // placeholder, the tableau list, its seven placeholders, the foundations list, their four
    // placeholders, the waste (oldest first).
    std::vector<Card*> getAllCards() const;
    // `getAllCards` without the placeholders.
    std::vector<Card*> getValidCards() const;

  private:
    Deck* deck_;
    Foundation* foundation_;
    Table* table_;
    ThreeTuplePile* waste_;
};
