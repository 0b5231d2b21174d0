// Waste rules: groups of three, the previous group reopening, the single chain of links.
#include "model/ThreeTuplePile.h"

#include "model/Card.h"
#include "model/QuindleNotSupportedException.h"

// Holds the waste as one flat card list in which the y of a card's position tells its group. Drawn
// cards enter through `addTuple`, which numbers the new group with `getYIndex` and rebuilds the
// links that `canMoveCard` reads. They leave one at a time through `removeCard` or all together
// through `popAll`.
Move* ThreeTuplePile::handleCard(Card&, Card&, State&) {
    throw new QuindleNotSupportedException();
}

bool ThreeTuplePile::canMoveCard(const Card& card) const {
    return card.getCardAbove() == nullptr;
}

bool ThreeTuplePile::canCardLayOnCard(const Card&, const Card&) const {
    return false;
}

void ThreeTuplePile::removeCard(Card& card) {
    Position leaving = card.getPosition();
    if (leaving.x == 0) {
        for (Card* other : cards_) {
            // Group numbers start at 1, so when group 1 loses its first card this looks for group
            // 0 and turns nothing.
            if (other->getPosition().y == leaving.y - 1) {
                other->setFaceState(kFaceUp);
            }
        }
    }
    StackedLocation::removeCard(card);
}

int ThreeTuplePile::getYIndex() const {
    int highest = 0;
    for (const Card* card : cards_) {
        if (card->getPosition().y > highest) {
            highest = card->getPosition().y;
        }
    }
    return highest + 1;
}

void ThreeTuplePile::addTuple(const std::vector<Card*>& cards) {
    for (Card* covered : cards_) {
        covered->setFaceState(kFaceDown);
    }
    // Read once, before the first card goes in: a call inside the loop would count the cards just
    // added and give each its own group. With groups 1 and 2 present, three cards land on (0, 3),
    // (1, 3) and (2, 3).
    int group = getYIndex();
    int index = 0;
    for (Card* card : cards) {
        card->setFaceState(kFaceUp);
        card->setPosition(Position{index++, group});
        addCard(*card);
    }
    Card* below = nullptr;
    for (Card* card : cards_) {
        card->setCardUnder(below);
        if (below != nullptr) {
            below->setCardAbove(card);
        }
        below = card;
    }
}

std::vector<Card*> ThreeTuplePile::popAll() {
    // Copied first, because the pops below empty `cards_`.
    std::vector<Card*> all = cards_;
    while (Card* card = popCard()) {
        card->setCardAbove(nullptr);
        card->setCardUnder(nullptr);
    }
    return all;
}
