// The four foundation piles, kept in one list, with their four placeholders.
#pragma once

#include <vector>

#include "model/Location.h"

// Pile p's cards sit at (p, 0) for the ace, (p, 1), ... on placeholder p at (p, -1). An empty
// pile takes an ace of any suit; each pile then builds up by one suit, one card at a time.
class Foundation final : public Location {
  public:
    // Makes the four placeholders, owned and released by this pile.
    Foundation();
    ~Foundation();

    // Lays the single card `moving` on `target`. Throws QuindleException("Cannot handle multiple
    // cards") when something lies on `moving`, QuindleException("Cannot lay on card") when
    // `canCardLayOnCard` refuses.
    Move* handleCard(Card& moving, Card& target, State& snapshot) override;
    // A real card with nothing on it.
    bool canMoveCard(const Card& card) const override;
    // A single card of the target's suit (any suit on a placeholder), one value higher.
    bool canCardLayOnCard(const Card& moving, const Card& target) const override;

    std::vector<Card*> getDummyCards() const { return dummyCards_; }
    bool isCardDummy(const Card& card) const { return holdsCard(dummyCards_, card); }

    static constexpr int kPileCount = 4;

  private:
    std::vector<Card*> dummyCards_;
};
