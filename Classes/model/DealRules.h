// Questions the rules answer about a deal as it stands: is it won, is a useful move left, and
// which foundation pile takes each suit when the deal is finished automatically.
#pragma once

#include <array>
#include <vector>

class Card;
class Stage;

// A move proposed by the search: `moving` (with the cards lying on it) onto `target`, a top card
// or a placeholder of another pile. Both are null when nothing was found.
struct CardMove {
    const Card* moving = nullptr;
    const Card* target = nullptr;

    bool found() const { return moving != nullptr; }
};

// Whether the deal can be finished automatically, and so is won: the stock is empty, the waste
// holds at most three cards and no tableau card is face down.
bool isDealWon(const Stage& stage);

// Whether moving the tableau card `card` (with its run) away turns a face-down card up or
// empties its column, unless it is a king at the bottom of its column.
bool isUsefulTableauMove(const Card& card);

// The first useful move among `cards`: the cards and placeholders of one board in the order to
// search them, the waste's top card first among the waste cards. Of these the first that exists
// is taken:
// 1. the waste's top card onto a foundation, else onto a tableau top;
// 2. a movable tableau card (with its run) onto a tableau top when that uncovers a face-down
//    card or frees a column (not a king already at the bottom), or, whatever it uncovers, onto a
//    foundation;
// 3. a foundation top onto a tableau top, only when the waste's top card, or an open tableau
//    card resting on a face-down card, could then follow it.
// Where a step has several candidates or targets, the one earlier in `cards` wins. Nothing is
// changed.
CardMove findUsefulMove(const std::vector<const Card*>& cards);
// The same over the whole stage, searched in searchOrder(stage).
CardMove findUsefulMove(const Stage& stage);
// Whether the search finds a useful move on the stage.
bool isAnyMoveLeft(const Stage& stage);
// `Stage::getAllCards` with the waste newest first (latest group first, within a group the
// card drawn last first), so that the waste's top card leads it.
std::vector<const Card*> searchOrder(const Stage& stage);

// For each suit (indexed by its CardSuit value), the foundation pile 0 to 3 that the automatic
// finish lays it on: a pile holding cards keeps the suit of its bottom card; then each empty
// pile, in the foundations' order, takes the first suit still without a pile in the order
// hearts, diamonds, spades, clubs. -1 for a suit left without a pile.
std::array<int, 4> finishPileOfSuit(const Stage& stage);
