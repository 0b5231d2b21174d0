// Ties the rules model to the card views: lookups, screen slots, depth, drags and card movements.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Vec2.h"
#include "model/CardTypes.h"

class Card;
class CardView;
class PositionAdapter;
class Stage;

// Keeps no state of its own: every place comes from the model through the geometry at the moment
// it is asked for. The stage, the view list and the geometry belong to the play layer, which
// makes a new manager for every deal; views must be in the running scene for their movements to
// play. Main thread only.
//
// A "run" of a view is `unwindCardsAbove`: the view, then the views of the cards lying on it.
class CardViewMoveManager {
  public:
    // Called when a movement has ended; may be empty.
    using Callback = std::function<void()>;

    CardViewMoveManager(Stage& stage, std::vector<CardView*>& views, PositionAdapter& adapter);

    // The first view of the list showing this very card (identity, not suit and value); throws
    // QuindleException("Can't find cardView for card") when none does.
    CardView* cardViewForCard(const Card& card) const;
    // The stage's card that the view shows; throws QuindleException("Can't find card for
    // cardView") when the card is not on the stage.
    Card* cardForCardView(const CardView& view) const;
    // The view's slot in scene coordinates (origin bottom-left, y up).
    eng::Vec2 originForCardView(const CardView& view) const;
    // A slot in scene coordinates.
    eng::Vec2 originForPosition(Position position, CardLocation location) const;

    // The view, then (unless its card is in the waste, where the whole pile is one chain) the
    // views of the cards lying on it, bottom first.
    std::vector<CardView*> unwindCardsAbove(CardView& view) const;
    // Whether b is a itself or lies somewhere on a.
    bool isInSameStack(CardView* a, CardView* b) const;
    // Raises the run by 100 in local z order; `restoreCardZPosition` lowers it by 100 again.
    void makeCardOnTop(CardView& view) const;
    void restoreCardZPosition(CardView& view) const;

    // Places the run at once under `point` (a drag): the i-th view 30 * i units lower.
    void moveCard(CardView& view, const eng::Vec2& point) const;
    // Stops what the run's views are doing and slides them to their slots (0.125 s); when the
    // last arrives, every tableau column is re-spaced (`correctCardPositions`), then `callback`.
    void moveCardWithAnimation(CardView& view, Callback callback);
    // Flips the views one after another (0.15 s each), then `callback`. The chain ends, calling
    // `callback`, at a view whose card is face down: such a view is not meant to be turned.
    void openWithAnimation(std::vector<CardView*> views, Callback callback);
    // Flies the views up one after another (0.02 s each, each above the others until it has
    // arrived), then `callback`; placeholder and stock views are placed at once.
    void moveCardsToPositions(std::vector<CardView*> views, Callback callback);
    // Every view slides to its slot (0.125 s), without stopping what it is doing.
    void moveCards();
    // Every view of a real tableau card slides to its slot (0.125 s).
    void correctCardPositions();

  private:
    // Raises (or lowers) every view of the run by `delta`.
    void shiftRunDepth(CardView& view, int delta) const;
    // The first view of the list and the rest without any occurrence of it.
    static CardView* takeFirst(std::vector<CardView*>& views);

    Stage* stage_;
    std::vector<CardView*>* views_;
    PositionAdapter* adapter_;
};
