// Tableau rules: runs, kings on empty columns and the initial deal.
#include "model/Table.h"

#include <cstdlib>

#include "model/Card.h"
#include "model/Move.h"
#include "model/QuindleException.h"

// Runs the tableau: placeholders stand at row -1 as the base of each column, and cards are chained
// upwards from them by their above and under links. The initial deal builds these chains, the two
// checks read them, and handleCard relinks a run one card at a time.
Table::Table() {
    for (int column = 0; column < kColumnCount; ++column) {
        dummyCards_.push_back(makePlaceholder(Position{column, -1}));
    }
}

Table::~Table() {
    releaseCards(dummyCards_);
}

// Card a goes on b. An odd suit difference means opposite colours: the six of hearts (suit 3,
// value 5) fits the seven of clubs (suit 0, value 6).
bool Table::isValidSequence(const Card& a, const Card& b) {
    return std::abs(a.getSuit() - b.getSuit()) % 2 == 1 && b.getValue() == a.getValue() + 1;
}

// Climbs the links to the end of the column, so one face-down or ill-fitting card above blocks the
// whole run.
bool Table::canMoveCard(const Card& card) const {
    if (isCardDummy(card) || card.getFaceState() == kFaceDown) {
        return false;
    }
    const Card* above = card.getCardAbove();
    if (above == nullptr) {
        return true;
    }
    return isValidSequence(*above, card) && canMoveCard(*above);
}

bool Table::canCardLayOnCard(const Card& moving, const Card& target) const {
    if (isCardDummy(target) && moving.getValue() == kKing) {
        return true;
    }
    if (target.getCardAbove() != nullptr) {
        return false;
    }
    return isValidSequence(moving, target);
}

Move* Table::handleCard(Card& moving, Card& target, State& snapshot) {
    if (!canCardLayOnCard(moving, target)) {
        throw QuindleException("Can't lay on card");
    }
    Card* under = moving.getCardUnder();
    if (under != nullptr && under != &target) {
        under->setCardAbove(nullptr);  // may turn the uncovered card face up
    }
    addCard(moving);
    Position onTarget = target.getPosition();
    // On a placeholder at row -1 this gives row 0.
    moving.setPosition(Position{onTarget.x, onTarget.y + 1});
    moving.setCardUnder(&target);
    target.setCardAbove(&moving);

    // The rest of the run follows card by card. The records are made once the whole run lies,
    // so a refusal further up leaves nothing half-owned.
    Move* followers = nullptr;
    if (Card* next = moving.getCardAbove()) {
        // The link is cut first, since canCardLayOnCard refuses a target that still has a card on
        // it.
        moving.setCardAbove(nullptr);
        followers = handleCard(*next, moving, snapshot);
    }
    auto* move = new Move(&snapshot);
    if (followers != nullptr) {
        // Both records hold the same snapshot, so addMove leaves it to the outer one.
        move->addMove(followers);
    }
    return move;
}

void Table::dealInitial(const std::vector<Card*>& cards) {
    for (int column = 0; column < kColumnCount; ++column) {
        Card* below = dummyCards_[column];
        for (int row = 0; row <= column; ++row) {
            // The columns before this one hold column * (column + 1) / 2 cards: column 3 starts at
            // 6, so its row 2 is card 8.
            std::size_t index = static_cast<std::size_t>(column * (column + 1) / 2 + row);
            if (index >= cards.size()) {
                return;
            }
            Card* card = cards[index];
            card->setPosition(Position{column, row});
            if (row == column) {
                card->setFaceState(kFaceUp);
            }
            card->setCardUnder(below);
            below->setCardAbove(card);
            addCard(*card);
            below = card;
        }
    }
}
