// The play layer's touches: picking a card or run up, dragging it, dropping it where it overlaps
// most, sending a double-tapped card to the foundations, drawing three and redealing.
#include "controller/Scenes/GameLayer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "common/manager/core/SoundManager.h"
#include "common/manager/ui/CardViewMoveManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "common/utils/CommonUtils.h"
#include "common/utils/RectUtils.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "model/Card.h"
#include "model/DealRules.h"
#include "model/Deck.h"
#include "model/Location.h"
#include "model/Move.h"
#include "model/Stage.h"
#include "model/State.h"
#include "model/ThreeTuplePile.h"
#include "view/CardView.h"

namespace {

// Two touch ends on draggable cards closer than this make a double tap.
constexpr int kDoubleTapMs = 500;
// Cards asked of the stock in one tap. Passed to `Deck::pushToThreeTuple`, which moves them in the
// model; the views follow in `drawFromStock`.
constexpr int kDrawCount = 3;
// More redeals than this without a card move make the next redeal look for a move first.
constexpr int kRedealsBeforeSearch = 2;

// Higher local z order first.
struct z_order_comparator {
    bool operator()(const CardView* a, const CardView* b) const {
        return a->getLocalZOrder() > b->getLocalZOrder();
    }
};

// Sorts a copy, so `cardViews` keeps the deal's card order that its other readers rely on. Views
// of equal z order come out in no particular order.
std::vector<CardView*> topmostFirst(const std::vector<CardView*>& views) {
    std::vector<CardView*> sorted = views;
    std::sort(sorted.begin(), sorted.end(), z_order_comparator());
    return sorted;
}

const eng::Touch* firstTouch(const std::vector<eng::Touch*>& touches) {
    return touches.empty() ? nullptr : touches.front();
}

// The millisecond readings wrap at 32 bits, so their difference is taken modulo 2^32.
int millisecondsBetween(int earlierMs, int laterMs) {
    // Unsigned subtraction stays defined across the wrap: from 2147483647 to -2147483648 gives 1,
    // where a signed subtraction would overflow.
    return static_cast<int>(static_cast<std::uint32_t>(laterMs) -
                            static_cast<std::uint32_t>(earlierMs));
}

bool bothNonZero(const eng::Vec2& offset) {
    return offset.x != 0 && offset.y != 0;
}

}  // namespace

// A touch on the stock is acted on at once and leaves nothing held; on another movable card it
// only picks the view up, and the pile is decided in `onTouchesEnded`.
void GameLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    // While the deal is being revealed the board takes no touch: a moved card would stop the
    // flip chain, leaving every card face down and the shuffle sound looping.
    if (draggedView != nullptr || gameOver || isRevealingDeal()) {
        return;
    }
    scoreManager->startGame();
    dragOffset = eng::Vec2(0, 0);
    const eng::Touch* touch = firstTouch(touches);
    CardView* view = touchingCardView(touch);
    if (view != nullptr && view->getCard()->getLocationType() == kLocationStock) {
        // The stock's placeholder as the topmost hit means a redeal; a real card there means a
        // draw.
        if (view->getCard()->isDummy()) {
            if (!redeal()) {
                // The no-moves dialog is up now, so the board is neither reordered nor checked for
                // its end.
                return;
            }
        } else {
            drawFromStock();
        }
        updateCardZIndexes();
        // A draw can finish the deal by itself: it may empty the stock while the waste holds three
        // cards and no tableau card is face down.
        endCheck();
        return;
    }
    draggedView = view;
    if (draggedView != nullptr && touch != nullptr) {
        // Keeps the grip point: a view at (100, 200) touched at (90, 180) gives (10, 20), so a
        // finger at (150, 180) puts the view at (160, 200).
        dragOffset = draggedView->getPosition() - touchToPoint(touch);
        moveManager->makeCardOnTop(*draggedView);
    }
}

void GameLayer::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (draggedView == nullptr) {
        return;
    }
    const eng::Touch* touch = firstTouch(touches);
    if (touch != nullptr && bothNonZero(dragOffset)) {
        moveManager->moveCard(*draggedView, touchToPoint(touch) + dragOffset);
    }
    CardView* over = touchingCardView(touch);
    if (over == nullptr) {
        return;
    }
    const Card& card = *over->getCard();
    const Card* under = card.getCardUnder();
    // The waste card under a lifted top card is about to show whole.
    if (card.getLocationType() == kLocationWaste && card.getCardAbove() == nullptr &&
        under != nullptr && under->getFaceState() == kFaceUp) {
        moveManager->cardViewForCard(*under)->updateCardViewToNormalState();
    }
    over->hideCorners();
}

void GameLayer::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (draggedView == nullptr) {
        return;
    }
    CardView* view = draggedView;
    view->showCorners();
    const int now = getTimestampInMilliseconds();
    // Only the time of the last end is kept, not its card, so quick taps on two different cards
    // also count as a double tap.
    const bool doubleTap = lastTouchEndMs != 0 &&
                           millisecondsBetween(lastTouchEndMs, now) < kDoubleTapMs &&
                           view->getCard()->getLocationType() != kLocationFoundation;
    // A double tap that finds no foundation falls through and is handled as a plain drop. One that
    // succeeds leaves the stored time alone: after ends at 1000 and 1300, an end at 1450 still
    // counts as a double tap, one at 1600 does not.
    if (!doubleTap || !tryToMoveToFoundation(view)) {
        lastTouchEndMs = now;
        const eng::Touch* touch = firstTouch(touches);
        if (touch != nullptr && bothNonZero(dragOffset)) {
            // The target is measured where the last touch move left the view, before the view is
            // set to the final touch point.
            CardView* target = cardViewUnderCardView(view);
            view->setPosition(touchToPoint(touch) + dragOffset);
            moveCardViewTo(view, target);
        }
    }
    draggedView = nullptr;
}

bool GameLayer::isRevealingDeal() const {
    return !cardViews.empty() && cardViews.front()->revealPending;
}

// `touch` must not be null. The result is in the layer's own space, the one view positions use, so
// the layer's offset below the top bar is already taken out.
eng::Vec2 GameLayer::touchToPoint(const eng::Touch* touch) const {
    const eng::Vec2 scenePoint = eng::Director::instance().convertToGL(touch->getLocationInView());
    return convertToNodeSpace(scenePoint);
}

CardView* GameLayer::touchingCardView(const eng::Touch* touch) const {
    if (touch == nullptr) {
        return nullptr;
    }
    const eng::Vec2 touched = touchToPoint(touch);
    for (CardView* view : topmostFirst(cardViews)) {
        const Card& card = *view->getCard();
        // Stock cards need no `canMoveCard`, since a tap there draws or redeals. A card that
        // cannot move does not block the search: a movable one lower in the drawing order may
        // still be returned.
        if (view->getBoundingBox().containsPoint(touched) &&
            (card.getLocationType() == kLocationStock || card.getLocation()->canMoveCard(card))) {
            return view;
        }
    }
    return nullptr;
}

// Picks by overlap alone; whether the pile accepts the card is asked later in `moveCardViewTo`.
// Returns null when nothing overlaps.
CardView* GameLayer::cardViewUnderCardView(CardView* view) const {
    const eng::Rect held = view->getBoundingBox();
    // Keyed by the view's address: equal overlaps go to the lowest address.
    std::map<CardView*, float> overlaps;
    for (CardView* candidate : cardViews) {
        // Only a card with nothing above it can receive another, and the held view's own stack is
        // left out because it would otherwise compete with the real targets.
        if (candidate == view || candidate->getCard()->getCardAbove() != nullptr ||
            moveManager->isInSameStack(view, candidate)) {
            continue;
        }
        const eng::Rect box = candidate->getBoundingBox();
        if (box.intersectsRect(held)) {
            overlaps[candidate] = intersectedArea(box, held);
        }
    }
    CardView* best = nullptr;
    float bestArea = 0;
    for (const auto& [candidate, area] : overlaps) {
        // Starting from 0 with a strict comparison, boxes that merely share an edge are never
        // chosen. Overlaps of 1200 and 3000 give the view with 3000.
        if (area > bestArea) {
            best = candidate;
            bestArea = area;
        }
    }
    return best;
}

// Tries the top of each foundation pile in `cardViews` order and takes the first that accepts the
// card. Returns false with nothing changed when none does.
bool GameLayer::tryToMoveToFoundation(CardView* view) {
    const Card& held = *view->getCard();
    for (CardView* candidate : cardViews) {
        const Card& top = *candidate->getCard();
        if (top.getLocationType() != kLocationFoundation || top.getCardAbove() != nullptr) {
            continue;
        }
        if (!held.getLocation()->canMoveCard(held)) {
            return false;
        }
        if (top.getLocation()->canCardLayOnCard(held, top)) {
            moveCardViewTo(view, candidate);
            return true;
        }
    }
    return false;
}

// Plays the move if the target's pile accepts it. With a null target or a refusal the model stays
// as it was, and the animation below takes the view back to its place.
void GameLayer::moveCardViewTo(CardView* view, CardView* target) {
    Card& held = *view->getCard();
    if (target != nullptr) {
        Card& onto = *target->getCard();
        Location& pile = *onto.getLocation();
        if (pile.canCardLayOnCard(held, onto)) {
            // The card underneath, the source pile and the snapshot all have to be read before
            // `handleCard` changes the model; afterwards they would describe the new position.
            const Card* under = held.getCardUnder();
            const bool reveals =
                under != nullptr && !under->isDummy() && under->getFaceState() == kFaceDown;
            scoreManager->updateScore(held.getLocationType(), onto.getLocationType(), reveals);
            std::unique_ptr<State> snapshot(getState());
            moves.emplace(pile.handleCard(held, onto, *snapshot));
            snapshot.release();  // the move owns it now
            scoreManager->incrementMoves();
            redealsSinceMove = 0;
        }
    }
    moveManager->moveCardWithAnimation(*view, [this, view] { onCardMoveFinished(view); });
    // Runs while the card is still flying, so the deal may already be over when
    // `onCardMoveFinished` is called.
    endCheck();
}

void GameLayer::onCardMoveFinished(CardView* view) {
    const bool upThere = view->getCard()->getLocationType() == kLocationFoundation;
    SoundManager::playEffect(upThere ? "card_placement_foundation.mp4" : "card_placement.mp4",
                             false);
    // A finished deal keeps the drawing order of its finish.
    if (!gameOver) {
        // Drops the raised order the view got when it was picked up.
        updateCardZIndexes();
    }
}

void GameLayer::drawFromStock() {
    // The snapshot is taken before the stock changes, so undoing this record brings back the board
    // as it was before the draw.
    moves.push(std::make_unique<Move>(getState()));
    Deck& stock = *stage->getDeck();
    stock.pushToThreeTuple(kDrawCount);
    SoundManager::playEffect("3_card_deal_deck.mp4", false);
    // Goes through the whole waste, not just the new cards, as the older ones may have to shift
    // too.
    for (Card* card : stage->getThreeTuplePile()->getCards()) {
        moveManager->moveCardWithAnimation(*moveManager->cardViewForCard(*card), {});
    }
    scoreManager->updateByRedeals(stock);
}

// Adds no undo record, so an undo after a redeal takes back the draw or card move before it.
bool GameLayer::redeal() {
    Deck& stock = *stage->getDeck();
    stock.pullFromThreeTuple();
    // The counter is read before it is raised: redeals one to three after a move see 0, 1 and 2
    // and skip the search, the fourth sees 3 and runs it. A stock still empty after the pull means
    // the waste was empty too, so the search runs at once.
    if ((redealsSinceMove > kRedealsBeforeSearch || stock.getCards().empty()) &&
        !isAnyMoveLeft(*stage)) {
        showNoMovesDialog();
        return false;
    }
    if (!stock.getCards().empty()) {
        ++redealsSinceMove;
        SoundManager::playEffect("reshuffle_deck.mp4", false);
    }
    for (Card* card : stock.getCards()) {
        moveManager->moveCardWithAnimation(*moveManager->cardViewForCard(*card), {});
    }
    return true;
}

void GameLayer::endCheck() {
    // After the automatic finish the winning condition still holds, so `gameOver` is what keeps a
    // deal from being finished and paid twice.
    if (!gameOver && checkIsGameOver()) {
        updateScoreAndAutoMoveCards();
    }
}
