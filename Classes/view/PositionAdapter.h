// Board geometry: where the view of a card belongs for its place in the rules model.
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "model/CardTypes.h"

class Card;
class Stage;
class Table;

// Vertical step between face-up cards of a column, and between the cards of a dragged run.
constexpr int closedCardHeight = 30;
// Largest and smallest step of a face-down card in a column.
constexpr int closedCardHeightFaceDownMax = 20;
constexpr int closedCardHeightFaceDownMin = 5;

// Points are window coordinates in design units (origin top-left, y down) of a view's top-left
// corner. With cards w x h the stock lies at (10, 5), the waste to its right, the two-by-two
// foundations under the stock and the seven columns to the right of the waste.
class PositionAdapter {
  public:
    // `cardSize` is a card view's bounding box size; the tableau is read from `stage` whenever
    // a column's spacing is needed.
    PositionAdapter(const eng::Size& cardSize, Stage& stage);

    // The slot of the card itself; a placeholder takes row 0 of its pile.
    eng::Vec2 coordinateForCard(const Card& card) const;
    // The slot of a position in a pile; throws QuindleException("Unknown location") for a
    // location other than the stock, waste, foundations or tableau.
    eng::Vec2 coordinateForPosition(Position position, CardLocation location) const;
    // Every stock card (and the stock's placeholder) at the same place.
    eng::Vec2 deckCoordinateForPosition(Position position) const;
    // The three cards of a group 37 apart; every group at the same place.
    eng::Vec2 ttpCoordinateForPosition(Position position) const;
    // Piles 0 and 1 side by side, 2 and 3 under them; all cards of a pile at one point.
    eng::Vec2 foundationCoordinateForPosition(Position position) const;
    // Column x, row y, spaced by `tableColumnHeight`.
    eng::Vec2 tableCoordinateForPosition(Position position) const;

    eng::Rect getDeckRect() const;
    eng::Rect getThreeTuplePileRect() const;
    eng::Rect getTableRect() const;
    eng::Rect getFoundationRect() const;

  private:
    Stage* stage_;
    eng::Size cardSize_;
};

// The step of a face-down card in `column`: (10 - open cards of the column) * 2, at least 5, so
// 20 with no open card, 10 with five, 5 with eight or more.
int getClosedCardHeightForY(const Table& table, int column);
// The vertical offset of `row` in `column`: the steps of the cards below it (face down
// `getClosedCardHeightForY`, face up 30), plus 30 for each empty slot between the column's
// highest row and `row`. The highest row starts at 0, so rows 0 and 1 of an empty column share
// one slot.
int tableColumnHeight(const Table& table, int column, int row);
