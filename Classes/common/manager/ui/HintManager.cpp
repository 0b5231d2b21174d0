// The hint: the rules' search for a useful move, and the card's flight there and back.
#include "common/manager/ui/HintManager.h"

#include "common/manager/ui/CardViewMoveManager.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "model/Card.h"
#include "model/DealRules.h"
#include "view/CardView.h"

namespace {

// A whole hint lasts 0.125 + 0.3 + 0.125 = 0.55 s.
constexpr float kFlightDuration = 0.125f;
constexpr float kShowDuration = 0.3f;

bool isTop(const Card& card) {
    return card.getCardAbove() == nullptr;
}

// The view of `card` among `views`.
CardView* viewOf(const std::vector<CardView*>& views, const Card& card) {
    // Cards are matched by address, not by suit or rank. A card without a view gives null, which
    // animateHint takes as nothing to show.
    for (CardView* view : views) {
        if (view->getCard() == &card) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace

HintManager::HintManager(CardViewMoveManager& moveManager) : moveManager_(&moveManager) {}

bool HintManager::hintForCards(const std::vector<CardView*>& views, bool checkOnly) {
    std::vector<const Card*> cards;
    cards.reserve(views.size());
    for (const CardView* view : views) {
        // These are the model's own cards, not copies, so the move found can be traced back to its
        // views by address.
        cards.push_back(view->getCard());
    }
    const CardMove hint = findUsefulMove(cards);
    if (!hint.found()) {
        return false;
    }
    if (!checkOnly) {
        animateHint(viewOf(views, *hint.moving), viewOf(views, *hint.target));
    }
    return true;
}

void HintManager::animateHint(CardView* from, CardView* to) {
    if (from == nullptr || to == nullptr) {
        return;
    }
    const Position target = to->getCard()->getPosition();
    const CardLocation targetPile = to->getCard()->getLocationType();
    int row = 0;
    for (CardView* view : moveManager_->unwindCardsAbove(*from)) {
        // Counting before use puts the first card one row below the target: onto a target in row
        // 4, a run of three aims at rows 5, 6 and 7.
        ++row;
        const Card& card = *view->getCard();
        const eng::Vec2 aimed =
            moveManager_->originForPosition({target.x, target.y + row}, targetPile);
        // Home comes from the model, not from where the view is now, so a hint begun during
        // another flight still ends in the right place.
        const eng::Vec2 home =
            moveManager_->originForPosition(card.getPosition(), card.getLocationType());
        moveManager_->makeCardOnTop(*view);
        // A covered waste card shows fully while the top card is away.
        CardView* uncovered = nullptr;
        const Card* under = card.getCardUnder();
        if (card.getLocationType() == kLocationWaste && isTop(card) && under != nullptr &&
            under->getFaceState() == kFaceUp) {
            // Only a lone top waste card uncovers another one; `uncovered` stays null for the
            // other piles and for a face-down card beneath.
            uncovered = moveManager_->cardViewForCard(*under);
            uncovered->updateCardViewToNormalState();
        }
        // The closure holds the move manager rather than `this`, so it does not need the
        // HintManager when the flight ends. The move manager and both views must still exist then.
        CardViewMoveManager* moveManager = moveManager_;
        view->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kFlightDuration, aimed), eng::DelayTime::create(kShowDuration),
             eng::MoveTo::create(kFlightDuration, home),
             eng::CallFunc::create([moveManager, view, uncovered] {
                 if (uncovered != nullptr) {
                     uncovered->prepareCardViewForTTP();
                 }
                 // This undoes makeCardOnTop and waits until the card is home, or it would slide
                 // back beneath other cards.
                 moveManager->restoreCardZPosition(*view);
             })}));
    }
}
