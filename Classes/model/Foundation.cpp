// Foundation rules: aces on empty piles, then up by suit.
#include "model/Foundation.h"

#include "model/Card.h"
#include "model/Move.h"
#include "model/QuindleException.h"

// Keeps the four foundation piles in one list and lays single cards on them. Placeholders have
// value -1, so the rule of one value higher admits an ace (0) on an empty pile just as it admits a
// two (1) on an ace. handleCard makes its checks before it changes anything, so a refused move
// leaves the cards and links as they were.
Foundation::Foundation() {
    for (int pile = 0; pile < kPileCount; ++pile) {
        dummyCards_.push_back(makePlaceholder(Position{pile, -1}));
    }
}

Foundation::~Foundation() {
    releaseCards(dummyCards_);
}

bool Foundation::canMoveCard(const Card& card) const {
    return !isCardDummy(card) && card.getCardAbove() == nullptr;
}

bool Foundation::canCardLayOnCard(const Card& moving, const Card& target) const {
    if (moving.getCardAbove() != nullptr) {
        return false;
    }
    bool suitFits = moving.getSuit() == target.getSuit() || isCardDummy(target);
    return suitFits && moving.getValue() == target.getValue() + 1;
}

Move* Foundation::handleCard(Card& moving, Card& target, State& snapshot) {
    if (moving.getCardAbove() != nullptr) {
        throw QuindleException("Cannot handle multiple cards");
    }
    if (!canCardLayOnCard(moving, target)) {
        throw QuindleException("Cannot lay on card");
    }
    auto* move = new Move(&snapshot);
    // The old neighbour must be unlinked while moving still points at it; clearing its link can
    // also turn it face up.
    if (Card* under = moving.getCardUnder()) {
        under->setCardAbove(nullptr);
    }
    addCard(moving);
    Position onTarget = target.getPosition();
    // On placeholder 2 at (2, -1), an ace lands at (2, 0).
    moving.setPosition(Position{onTarget.x, onTarget.y + 1});
    moving.setCardUnder(&target);
    target.setCardAbove(&moving);
    return move;
}
