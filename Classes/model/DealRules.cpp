// The search for a useful move in its fixed order, the won deal and the finish's piles.
#include "model/DealRules.h"

#include <algorithm>

#include "model/Card.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Location.h"
#include "model/Stage.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"

namespace {

constexpr std::size_t kWasteLeftForFinish = 3;

// Foundation piles take the suits in this order when the finish has to give them one.
constexpr std::array<CardSuit, 4> kFinishSuitOrder = {kHearts, kDiamonds, kSpades, kClubs};

// The cards of the board by pile, each list in search order.
struct Board {
    std::vector<const Card*> waste;
    std::vector<const Card*> foundations;  // placeholders included
    std::vector<const Card*> tableau;      // placeholders included
};

Board splitByPile(const std::vector<const Card*>& cards) {
    Board board;
    for (const Card* card : cards) {
        switch (card->getLocationType()) {
            case kLocationWaste:
                board.waste.push_back(card);
                break;
            case kLocationFoundation:
                board.foundations.push_back(card);
                break;
            case kLocationTableau:
                board.tableau.push_back(card);
                break;
            default:
                break;
        }
    }
    return board;
}

bool isTop(const Card& card) {
    return card.getCardAbove() == nullptr;
}

// Whether the pile of `target` takes `moving` on it.
bool accepts(const Card& target, const Card& moving) {
    return target.getLocation()->canCardLayOnCard(moving, target);
}

bool liesOnClosedCard(const Card& card) {
    const Card* under = card.getCardUnder();
    return under != nullptr && !under->isDummy() && under->getFaceState() == kFaceDown;
}

// The first top card of `piles` whose pile takes `moving` on it, or null.
const Card* firstTopTaking(const std::vector<const Card*>& piles, const Card& moving) {
    for (const Card* target : piles) {
        if (isTop(*target) && accepts(*target, moving)) {
            return target;
        }
    }
    return nullptr;
}

// Whether the waste's top card, or an open tableau card resting on a face-down one, could
// follow `card` once it lay on `tableau`.
bool somethingFollows(const Board& board, const Location& tableau, const Card& card) {
    // `card` is tested as if it already lay on the tableau: it would be a top card there.
    if (!board.waste.empty() && tableau.canCardLayOnCard(*board.waste.front(), card)) {
        return true;
    }
    for (const Card* open : board.tableau) {
        if (open->getFaceState() == kFaceUp && liesOnClosedCard(*open) &&
            tableau.canCardLayOnCard(*open, card)) {
            return true;
        }
    }
    return false;
}

CardMove wasteMove(const Board& board) {
    if (board.waste.empty()) {
        return {};
    }
    const Card* top = board.waste.front();
    const Card* target = firstTopTaking(board.foundations, *top);
    if (target == nullptr) {
        target = firstTopTaking(board.tableau, *top);
    }
    return target != nullptr ? CardMove{top, target} : CardMove{};
}

CardMove tableauMove(const Board& board) {
    for (const Card* moving : board.tableau) {
        if (!moving->getLocation()->canMoveCard(*moving)) {
            continue;
        }
        const Card* target = nullptr;
        if (isUsefulTableauMove(*moving)) {
            target = firstTopTaking(board.tableau, *moving);
        }
        if (target == nullptr) {
            target = firstTopTaking(board.foundations, *moving);
        }
        if (target != nullptr) {
            return {moving, target};
        }
    }
    return {};
}

CardMove foundationMove(const Board& board) {
    for (const Card* moving : board.foundations) {
        if (!isTop(*moving)) {
            continue;
        }
        const Card* column = firstTopTaking(board.tableau, *moving);
        if (column != nullptr && somethingFollows(board, *column->getLocation(), *moving)) {
            return {moving, column};
        }
    }
    return {};
}

// Newest first: the later group, then the card further along its group.
bool drawnLater(const Card* a, const Card* b) {
    const Position pa = a->getPosition();
    const Position pb = b->getPosition();
    return pa.y != pb.y ? pa.y > pb.y : pa.x > pb.x;
}

}  // namespace

// A king already at the bottom of its column gains nothing by moving to another empty one.
bool isUsefulTableauMove(const Card& card) {
    const Card* under = card.getCardUnder();
    if (under != nullptr && under->isDummy()) {
        return card.getValue() != kKing;
    }
    return liesOnClosedCard(card);
}

bool isDealWon(const Stage& stage) {
    if (!stage.getDeck()->getCards().empty() ||
        stage.getThreeTuplePile()->getCards().size() > kWasteLeftForFinish) {
        return false;
    }
    const Table& tableau = *stage.getTable();
    for (const Card* card : tableau.getCards()) {
        if (!tableau.isCardDummy(*card) && card->getFaceState() == kFaceDown) {
            return false;
        }
    }
    return true;
}

CardMove findUsefulMove(const std::vector<const Card*>& cards) {
    const Board board = splitByPile(cards);
    CardMove move = wasteMove(board);
    if (!move.found()) {
        move = tableauMove(board);
    }
    if (!move.found()) {
        move = foundationMove(board);
    }
    return move;
}

CardMove findUsefulMove(const Stage& stage) {
    return findUsefulMove(searchOrder(stage));
}

bool isAnyMoveLeft(const Stage& stage) {
    return findUsefulMove(stage).found();
}

std::vector<const Card*> searchOrder(const Stage& stage) {
    std::vector<const Card*> order;
    std::vector<const Card*> waste;
    for (const Card* card : stage.getAllCards()) {
        (card->getLocationType() == kLocationWaste ? waste : order).push_back(card);
    }
    std::stable_sort(waste.begin(), waste.end(), drawnLater);
    order.insert(order.end(), waste.begin(), waste.end());
    return order;
}

std::array<int, 4> finishPileOfSuit(const Stage& stage) {
    const std::vector<Card*> placeholders = stage.getFoundation()->getDummyCards();
    std::array<int, 4> pileOfSuit = {-1, -1, -1, -1};
    for (const Card* placeholder : placeholders) {
        if (const Card* bottom = placeholder->getCardAbove()) {
            pileOfSuit[static_cast<std::size_t>(bottom->getSuit())] = placeholder->getPosition().x;
        }
    }
    for (const Card* placeholder : placeholders) {
        if (placeholder->getCardAbove() != nullptr) {
            continue;
        }
        for (CardSuit suit : kFinishSuitOrder) {
            if (pileOfSuit[static_cast<std::size_t>(suit)] < 0) {
                pileOfSuit[static_cast<std::size_t>(suit)] = placeholder->getPosition().x;
                break;
            }
        }
    }
    return pileOfSuit;
}
