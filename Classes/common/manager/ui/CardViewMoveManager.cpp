// Card lookups, slots in scene coordinates, depth raising and the chains of card movements.
#include "common/manager/ui/CardViewMoveManager.h"

#include <algorithm>

#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/scene/Director.h"
#include "model/Card.h"
#include "model/QuindleException.h"
#include "model/Stage.h"
#include "view/CardView.h"
#include "view/PositionAdapter.h"

namespace {

// Views are moved to wherever the model says their cards lie, so the model must be changed before
// a movement is started. The geometry turns a card or slot into a screen point, which is then
// converted to scene coordinates. Drags and slides act on a whole run at once, while flips and
// finishing flights handle a list one view at a time, each step starting the next when it ends.
// The pending steps hold a plain pointer to this manager, which must therefore outlive them.
constexpr float kSlideDuration = 0.125f;
constexpr float kFinishFlightDuration = 0.02f;
constexpr int kRaisedDepth = 100;

void callIfSet(const CardViewMoveManager::Callback& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

// Only addresses are kept, so the three objects must outlive the manager. Views added to or
// removed from the caller's list later are seen by every lookup.
CardViewMoveManager::CardViewMoveManager(Stage& stage, std::vector<CardView*>& views,
                                         PositionAdapter& adapter)
    : stage_(&stage), views_(&views), adapter_(&adapter) {}

CardView* CardViewMoveManager::cardViewForCard(const Card& card) const {
    for (CardView* view : *views_) {
        if (view->getCard() == &card) {
            return view;
        }
    }
    throw QuindleException("Can't find cardView for card");
}

Card* CardViewMoveManager::cardForCardView(const CardView& view) const {
    for (Card* card : stage_->getAllCards()) {
        if (card == view.getCard()) {
            return card;
        }
    }
    throw QuindleException("Can't find card for cardView");
}

eng::Vec2 CardViewMoveManager::originForCardView(const CardView& view) const {
    return eng::Director::instance().convertToGL(adapter_->coordinateForCard(*view.getCard()));
}

eng::Vec2 CardViewMoveManager::originForPosition(Position position, CardLocation location) const {
    return eng::Director::instance().convertToGL(
        adapter_->coordinateForPosition(position, location));
}

std::vector<CardView*> CardViewMoveManager::unwindCardsAbove(CardView& view) const {
    std::vector<CardView*> run{&view};
    if (view.getCard()->getLocationType() == kLocationWaste) {
        return run;
    }
    // The chain is followed in the model, and each card on it needs a view: cardViewForCard throws
    // for one that has none.
    for (const Card* card = view.getCard()->getCardAbove(); card != nullptr;
         card = card->getCardAbove()) {
        run.push_back(cardViewForCard(*card));
    }
    return run;
}

bool CardViewMoveManager::isInSameStack(CardView* a, CardView* b) const {
    // For a waste view the run is that view alone, so the answer is true only when b is a.
    const std::vector<CardView*> run = unwindCardsAbove(*a);
    return std::find(run.begin(), run.end(), b) != run.end();
}

void CardViewMoveManager::makeCardOnTop(CardView& view) const {
    shiftRunDepth(view, kRaisedDepth);
}

void CardViewMoveManager::restoreCardZPosition(CardView& view) const {
    shiftRunDepth(view, -kRaisedDepth);
}

void CardViewMoveManager::shiftRunDepth(CardView& view, int delta) const {
    // A relative shift keeps the order inside the run: 3, 4, 5 become 103, 104, 105. The run is
    // worked out anew on each call, so raising and restoring cancel out only if the same cards lie
    // on the view both times.
    for (CardView* member : unwindCardsAbove(view)) {
        member->setLocalZOrder(member->getLocalZOrder() + delta);
    }
}

void CardViewMoveManager::moveCard(CardView& view, const eng::Vec2& point) const {
    int index = 0;
    for (CardView* member : unwindCardsAbove(view)) {
        // Scene y grows upward, so cards further up the run get a smaller y: with a step of 30 and
        // point.y = 400 they sit at 400, 370, 340.
        member->setPosition(point.x, point.y - static_cast<float>(index * closedCardHeight));
        ++index;
    }
}

void CardViewMoveManager::moveCardWithAnimation(CardView& view, Callback callback) {
    const std::vector<CardView*> run = unwindCardsAbove(view);
    // Re-spacing after every arrival: a column's face-down gap follows its open cards.
    eng::CallFunc* completion = eng::CallFunc::create([this, callback] {
        // This only starts the re-spacing slides, so the callback runs while they are still under
        // way.
        correctCardPositions();
        callIfSet(callback);
    });
    for (CardView* member : run) {
        // An older slide would otherwise pull the view toward its former slot. Stopping it also
        // drops any completion step still waiting in it, so that movement's callback is not
        // called.
        member->stopAllActions();
        eng::FiniteTimeAction* slide =
            eng::MoveTo::create(kSlideDuration, originForCardView(*member));
        // All slides last equally long, so hanging the completion on the last view alone makes it
        // run once, at the end. The run always holds at least the view itself, so back() is valid.
        if (member == run.back()) {
            member->runAction(eng::Sequence::create({slide, completion}));
        } else {
            member->runAction(slide);
        }
    }
}

// The list must not be empty. The pointer is copied out first because std::remove shifts elements
// while comparing, which would change a reference to the front. From A, B, A, C this returns A and
// leaves B, C.
CardView* CardViewMoveManager::takeFirst(std::vector<CardView*>& views) {
    CardView* first = views.front();
    views.erase(std::remove(views.begin(), views.end(), first), views.end());
    return first;
}

void CardViewMoveManager::openWithAnimation(std::vector<CardView*> views, Callback callback) {
    if (views.empty()) {
        callIfSet(callback);
        return;
    }
    CardView* first = takeFirst(views);
    if (first->getCard()->getFaceState() != kFaceUp) {
        callIfSet(callback);  // nothing is meant to turn a face-down card: the chain ends here
        return;
    }
    // The shortened list travels inside the completion, so the next flip begins only when this one
    // reports its end.
    first->openCardWithAnimation(
        [this, rest = std::move(views), callback] { openWithAnimation(rest, callback); });
}

void CardViewMoveManager::moveCardsToPositions(std::vector<CardView*> views, Callback callback) {
    if (views.empty()) {
        callIfSet(callback);
        return;
    }
    CardView* first = takeFirst(views);
    makeCardOnTop(*first);
    const Card& card = *first->getCard();
    if (card.isDummy() || card.getLocationType() == kLocationStock) {
        // These views need no flight, so the chain goes on at once by a direct call, after undoing
        // the raise made above.
        first->setPosition(originForCardView(*first));
        restoreCardZPosition(*first);
        moveCardsToPositions(std::move(views), std::move(callback));
        return;
    }
    eng::CallFunc* arrived =
        eng::CallFunc::create([this, first, rest = std::move(views), callback] {
            // The depth goes back before the next flight starts, so just one run of the chain is
            // raised at a time.
            restoreCardZPosition(*first);
            moveCardsToPositions(rest, callback);
        });
    first->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kFinishFlightDuration, originForCardView(*first)), arrived}));
}

void CardViewMoveManager::moveCards() {
    for (CardView* view : *views_) {
        view->runAction(eng::MoveTo::create(kSlideDuration, originForCardView(*view)));
    }
}

void CardViewMoveManager::correctCardPositions() {
    for (CardView* view : *views_) {
        const Card& card = *view->getCard();
        // Placeholders and cards outside the tableau are left alone, as only the tableau's spacing
        // is being corrected.
        if (card.getLocationType() == kLocationTableau && !card.isDummy()) {
            view->runAction(eng::MoveTo::create(kSlideDuration, originForCardView(*view)));
        }
    }
}
