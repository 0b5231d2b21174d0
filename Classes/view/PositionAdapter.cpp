// Pile rectangles, slot coordinates and column spacing.
#include "view/PositionAdapter.h"

#include <algorithm>

#include "model/Card.h"
#include "model/QuindleException.h"
#include "model/Stage.h"
#include "model/Table.h"

namespace {

// Distance between the cards of a waste group, and between neighbouring piles.
constexpr float kWasteCardSpacing = 37;
constexpr float kWasteWidth = 153;
constexpr float kFoundationGap = 20;
constexpr float kColumnGap = 10;

}  // namespace

// Only a pointer to `stage` is kept, so the stage must outlive the adapter.
PositionAdapter::PositionAdapter(const eng::Size& cardSize, Stage& stage)
    : stage_(&stage), cardSize_(cardSize) {}

eng::Rect PositionAdapter::getDeckRect() const {
    return eng::Rect(10, 5, cardSize_.width, cardSize_.height);
}

// Chained to the deck: with cards 100 wide the waste starts at x = 10 + 100 + 23 = 133, and the
// table, chained to the waste in turn, at 133 + 153 + 35 = 321.
eng::Rect PositionAdapter::getThreeTuplePileRect() const {
    const eng::Rect deck = getDeckRect();
    return eng::Rect(deck.origin.x + cardSize_.width + 23, deck.origin.y, kWasteWidth,
                     cardSize_.height);
}

eng::Rect PositionAdapter::getTableRect() const {
    const eng::Rect waste = getThreeTuplePileRect();
    return eng::Rect(waste.origin.x + kWasteWidth + 35, 5, 645, 530);
}

eng::Rect PositionAdapter::getFoundationRect() const {
    const eng::Rect deck = getDeckRect();
    return eng::Rect(15, deck.origin.y + cardSize_.height + 56, 180, 274);
}

eng::Vec2 PositionAdapter::coordinateForCard(const Card& card) const {
    Position position = card.getPosition();
    // Only tableau slots depend on y. Row 0 has no card before it, so a column's placeholder lands
    // at the column's top.
    if (card.isDummy()) {
        position.y = 0;
    }
    return coordinateForPosition(position, card.getLocationType());
}

eng::Vec2 PositionAdapter::coordinateForPosition(Position position, CardLocation location) const {
    switch (location) {
        case kLocationStock:
            return deckCoordinateForPosition(position);
        case kLocationWaste:
            return ttpCoordinateForPosition(position);
        case kLocationFoundation:
            return foundationCoordinateForPosition(position);
        case kLocationTableau:
            return tableCoordinateForPosition(position);
        default:
            throw QuindleException("Unknown location");
    }
}

eng::Vec2 PositionAdapter::deckCoordinateForPosition(Position) const {
    return getDeckRect().origin;
}

eng::Vec2 PositionAdapter::ttpCoordinateForPosition(Position position) const {
    const eng::Rect waste = getThreeTuplePileRect();
    return eng::Vec2(waste.origin.x + kWasteCardSpacing * static_cast<float>(position.x),
                     waste.origin.y);
}

eng::Vec2 PositionAdapter::foundationCoordinateForPosition(Position position) const {
    const float column = static_cast<float>(position.x % 2);
    const float row = static_cast<float>(position.x / 2);
    // The 61 is the deck's top, 5, plus the 56 used in getFoundationRect, so these must change
    // together. With 100 x 140 cards pile 3 is column 1, row 1, at (135, 361).
    return eng::Vec2(15 + (cardSize_.width + kFoundationGap) * column,
                     cardSize_.height + 61 + (cardSize_.height + kFoundationGap) * row);
}

eng::Vec2 PositionAdapter::tableCoordinateForPosition(Position position) const {
    const eng::Rect table = getTableRect();
    // Measured from the table's present cards, so turning or moving a card can shift the slots of
    // others in its column.
    const int offset = tableColumnHeight(*stage_->getTable(), position.x, position.y);
    return eng::Vec2(
        table.origin.x + (cardSize_.width + kColumnGap) * static_cast<float>(position.x),
        table.origin.y + static_cast<float>(offset));
}

int getClosedCardHeightForY(const Table& table, int column) {
    int openCards = 0;
    for (const Card* card : table.getCards()) {
        if (card->getPosition().x == column && !table.isCardDummy(*card) &&
            card->getFaceState() == kFaceUp) {
            ++openCards;
        }
    }
    // The more open cards, the tighter the closed ones: 7 open give 6, while 11 give -2, raised to
    // 5.
    return std::clamp((10 - openCards) * 2, closedCardHeightFaceDownMin,
                      closedCardHeightFaceDownMax);
}

int tableColumnHeight(const Table& table, int column, int row) {
    int offset = 0;
    int highestRow = 0;
    for (const Card* card : table.getCards()) {
        const Position position = card->getPosition();
        if (position.x != column) {
            continue;
        }
        // Placeholders count towards the highest row although they add no height.
        highestRow = std::max(highestRow, position.y);
        if (!table.isCardDummy(*card) && position.y < row) {
            // Three closed cards under two open ones: the closed step is (10 - 2) * 2 = 16, so row
            // 5 lies at 3 * 16 + 2 * 30 = 108.
            offset += card->getFaceState() == kFaceDown ? getClosedCardHeightForY(table, column)
                                                        : closedCardHeight;
        }
    }
    if (row > highestRow) {
        // The slot directly after the highest row adds nothing, as the cards' own steps already
        // reach it. In the column above, row 6 gives (6 - 4 - 1) * 30 = 30 more, so 138.
        offset += (row - highestRow - 1) * closedCardHeight;
    }
    return offset;
}
