// The hint search in its fixed order, and the hint's flight there and back.
#include "common/manager/ui/HintManager.h"

#include "common/manager/ui/CardViewMoveManager.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "model/Card.h"
#include "model/Location.h"
#include "view/CardView.h"

namespace {

// Searches the board for one move worth showing and plays it as a short flight. hintForCards sorts
// the views by pile into a Board, then asks wasteMove, tableauMove and foundationMove in turn
// until one returns a Hint with a card in it. These steps only read the model and leave the
// question of which card fits where to the Location of the target. Only animateHint touches the
// views, and it does so through the CardViewMoveManager, which therefore has to outlive the
// running actions.
constexpr float kFlightDuration = 0.125f;
constexpr float kShowDuration = 0.3f;

bool isTop(const Card& card) {
    return card.getCardAbove() == nullptr;
}

// Whether the pile of `target` takes `moving` on it.
bool accepts(const Card& target, const Card& moving) {
    return target.getLocation()->canCardLayOnCard(moving, target);
}

// A dummy under the card is the column's placeholder, not a hidden card, so it gives false, as
// does having nothing underneath.
bool liesOnClosedCard(const Card& card) {
    const Card* under = card.getCardUnder();
    return under != nullptr && !under->isDummy() && under->getFaceState() == kFaceDown;
}

// A move of `card` that uncovers a face-down card or empties a column; a king already at the
// bottom of its column gains nothing by moving to another empty one.
bool isUsefulTableauMove(const Card& card) {
    const Card* under = card.getCardUnder();
    // The card is the lowest of its column, so moving it away would free the column. A queen here
    // counts as useful, a king does not.
    if (under != nullptr && under->isDummy()) {
        return card.getValue() != kKing;
    }
    return liesOnClosedCard(card);
}

}  // namespace

HintManager::HintManager(CardViewMoveManager& moveManager) : moveManager_(&moveManager) {}

HintManager::Board HintManager::splitByPile(const std::vector<CardView*>& views) {
    Board board;
    for (CardView* view : views) {
        const Card* card = view->getCard();
        // Cards of other piles are left out of the search. Each list keeps the order of `views`,
        // which the use of waste.front() depends on.
        switch (card->getLocationType()) {
            case kLocationWaste:
                board.waste.push_back({view, card});
                break;
            case kLocationFoundation:
                board.foundations.push_back({view, card});
                break;
            case kLocationTableau:
                board.tableau.push_back({view, card});
                break;
            default:
                break;
        }
    }
    return board;
}

HintManager::Hint HintManager::wasteMove(const Board& board) {
    if (board.waste.empty()) {
        return {};
    }
    const Entry& top = board.waste.front();
    const Entry* target = firstTopTaking(board.foundations, *top.card);
    if (target == nullptr) {
        target = firstTopTaking(board.tableau, *top.card);
    }
    return target != nullptr ? Hint{top.view, target->view} : Hint{};
}

HintManager::Hint HintManager::tableauMove(const Board& board) {
    for (const Entry& moving : board.tableau) {
        if (!moving.card->getLocation()->canMoveCard(*moving.card)) {
            continue;
        }
        // A card resting on a face-up card skips the tableau test, since shifting it would uncover
        // nothing, and can only be hinted onto a foundation. A useful card that no column takes
        // gets the same second chance.
        const Entry* target = nullptr;
        if (isUsefulTableauMove(*moving.card)) {
            target = firstTopTaking(board.tableau, *moving.card);
        }
        if (target == nullptr) {
            target = firstTopTaking(board.foundations, *moving.card);
        }
        if (target != nullptr) {
            return {moving.view, target->view};
        }
    }
    return {};
}

HintManager::Hint HintManager::foundationMove(const Board& board) {
    for (const Entry& moving : board.foundations) {
        if (!isTop(*moving.card)) {
            continue;
        }
        // Only the first column that takes the card is examined. When nothing could follow there,
        // the loop goes on to the next foundation top.
        const Entry* column = firstTopTaking(board.tableau, *moving.card);
        if (column != nullptr &&
            somethingFollows(board, *column->card->getLocation(), *moving.card)) {
            return {moving.view, column->view};
        }
    }
    return {};
}

// The result points into `piles`, so it is good only while that Board lives. Callers copy the view
// pointers into a Hint before returning.
const HintManager::Entry* HintManager::firstTopTaking(const std::vector<Entry>& piles,
                                                      const Card& moving) {
    for (const Entry& target : piles) {
        if (isTop(*target.card) && accepts(*target.card, moving)) {
            return &target;
        }
    }
    return nullptr;
}

bool HintManager::somethingFollows(const Board& board, const Location& tableau, const Card& card) {
    // `card` is tested as if it already lay on the tableau: it would be a top card there.
    if (!board.waste.empty() && tableau.canCardLayOnCard(*board.waste.front().card, card)) {
        return true;
    }
    for (const Entry& open : board.tableau) {
        // This picks the lowest open card of a column, the one whose departure would let a hidden
        // card be turned.
        if (open.card->getFaceState() == kFaceUp && liesOnClosedCard(*open.card) &&
            tableau.canCardLayOnCard(*open.card, card)) {
            return true;
        }
    }
    return false;
}

bool HintManager::hintForCards(const std::vector<CardView*>& views, bool checkOnly) {
    const Board board = splitByPile(views);
    Hint hint = wasteMove(board);
    if (hint.from == nullptr) {
        hint = tableauMove(board);
    }
    if (hint.from == nullptr) {
        hint = foundationMove(board);
    }
    if (hint.from == nullptr) {
        return false;
    }
    if (!checkOnly) {
        animateHint(hint.from, hint.to);
    }
    return true;
}

void HintManager::animateHint(CardView* from, CardView* to) {
    if (from == nullptr || to == nullptr) {
        return;
    }
    const Position target = to->getCard()->getPosition();
    const CardLocation targetPile = to->getCard()->getLocationType();
    // The first card aims one row past the target and each further one a row more: with the target
    // at y 4, a run of three goes to rows 5, 6 and 7.
    int row = 0;
    for (CardView* view : moveManager_->unwindCardsAbove(*from)) {
        ++row;
        const Card& card = *view->getCard();
        const eng::Vec2 aimed =
            moveManager_->originForPosition({target.x, target.y + row}, targetPile);
        // Home comes from the model's position, not from where the view is now, so a hint started
        // in mid-flight still ends in the right place.
        const eng::Vec2 home =
            moveManager_->originForPosition(card.getPosition(), card.getLocationType());
        moveManager_->makeCardOnTop(*view);
        // A covered waste card shows fully while the top card is away.
        CardView* uncovered = nullptr;
        const Card* under = card.getCardUnder();
        if (card.getLocationType() == kLocationWaste && isTop(card) && under != nullptr &&
            under->getFaceState() == kFaceUp) {
            uncovered = moveManager_->cardViewForCard(*under);
            uncovered->updateCardViewToNormalState();
        }
        CardViewMoveManager* moveManager = moveManager_;
        // The trip takes 0.125 + 0.3 + 0.125 = 0.55 seconds. The last step undoes makeCardOnTop
        // and the changed look of the waste card, so it has to come after the flight home.
        view->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kFlightDuration, aimed), eng::DelayTime::create(kShowDuration),
             eng::MoveTo::create(kFlightDuration, home),
             eng::CallFunc::create([moveManager, view, uncovered] {
                 if (uncovered != nullptr) {
                     uncovered->prepareCardViewForTTP();
                 }
                 moveManager->restoreCardZPosition(*view);
             })}));
    }
}
