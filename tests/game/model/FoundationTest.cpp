// Foundation rules: aces on empty piles, then one suit upwards, one card at a time.
#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "model/Move.h"
#include "model/QuindleException.h"
#include "model/State.h"

namespace {

using model_test::codeOf;
using model_test::HandBoard;

// Lays `card` on `target` of the foundations and returns the record.
std::unique_ptr<Move> layOnFoundation(HandBoard& board, Card& card, Card& target) {
    // The `State` is empty because these tests look at the piles and not at what an undo would
    // restore. The caller owns the returned `Move`.
    return std::unique_ptr<Move>(board.foundation.handleCard(card, target, *new State({})));
}

TEST(Foundation, AcceptsAceOnAnyEmptyPileThenOneSuitUp) {
    HandBoard board;
    Card& aceSpades = board.loose("AS");
    // `canCardLayOnCard` only asks, so the same loose ace can be tried on every pile in turn.
    for (int pile = 0; pile < Foundation::kPileCount; ++pile) {
        EXPECT_TRUE(board.foundation.canCardLayOnCard(aceSpades, board.foundationPlaceholder(pile)))
            << "pile " << pile;
    }
    auto move = layOnFoundation(board, aceSpades, board.foundationPlaceholder(2));
    // This is the bottom card of the column, the two of spades with the nine of hearts on it. Its
    // suit and value fit the ace, so the refusal below can come only from the card on top of it.
    Card& covered = *board.column(0, {"2S", "9H"})[0];

    struct Case {
        const char* moving;
        Card& target;
        bool accepted;
    };
    // The ace of spades already lies on pile 2, so these rows cover the next value in suit, wrong
    // suits, a skipped value and an equal value, then what an empty pile takes.
    const Case cases[] = {
        {"2S", aceSpades, true},
        {"2C", aceSpades, false},
        {"2H", aceSpades, false},
        {"3S", aceSpades, false},
        {"AS", aceSpades, false},
        {"AH", board.foundationPlaceholder(0), true},
        {"2H", board.foundationPlaceholder(0), false},
        {"KS", board.foundationPlaceholder(0), false},
    };
    for (const Case& c : cases) {
        // `loose` makes a new uncovered card for each row, and since nothing is laid, the target
        // is the same for all rows.
        EXPECT_EQ(board.foundation.canCardLayOnCard(board.loose(c.moving), c.target), c.accepted)
            << c.moving << " on " << codeOf(c.target);
    }
    EXPECT_FALSE(board.foundation.canCardLayOnCard(covered, aceSpades))
        << "a card with something on it never goes up";
}

TEST(Foundation, LaysCardOnPileAndUncoversTheCardUnderIt) {
    HandBoard board;
    // With the default of one face-up card, the five of diamonds starts face down, which makes its
    // turning over visible below.
    std::vector<Card*> column = board.column(0, {"5D", "AH"});

    auto move = layOnFoundation(board, *column[1], board.foundationPlaceholder(1));

    Card& ace = *column[1];
    EXPECT_EQ(ace.getLocation(), &board.foundation);
    // In a foundation position x is the pile and y the height, with the first card at 0, just
    // above the placeholder.
    EXPECT_EQ(ace.getPosition(), (Position{1, 0}));
    EXPECT_EQ(ace.getCardUnder(), &board.foundationPlaceholder(1));
    EXPECT_EQ(board.foundationPlaceholder(1).getCardAbove(), &ace);
    // Laying the ace must also clear the link it left behind in the column and turn the newly
    // uncovered card up. Without the first, the five would still count as covered.
    EXPECT_EQ(column[0]->getCardAbove(), nullptr);
    EXPECT_EQ(column[0]->getFaceState(), kFaceUp);
    // The card must leave the table's list as well, or it would belong to two piles.
    EXPECT_TRUE(board.table.getCards() == std::vector<Card*>{column[0]});
    EXPECT_TRUE(board.foundation.canMoveCard(ace));
    EXPECT_FALSE(board.foundation.canMoveCard(board.foundationPlaceholder(1)));
}

TEST(Foundation, RefusalsThrowTheirMessages) {
    HandBoard board;
    // Two face-up cards form a run. Its ace would suit an empty pile, so the message must be about
    // the number of cards, while the lone two fails on its value.
    std::vector<Card*> run = board.column(0, {"AH", "KS"}, 2);
    Card& two = board.loose("2C");
    State snapshot({});

    struct Case {
        Card& moving;
        const char* message;
    };
    const Case cases[] = {{*run[0], "Cannot handle multiple cards"}, {two, "Cannot lay on card"}};
    for (const Case& c : cases) {
        // Each case has its own `try`, and `ADD_FAILURE` does not return, so one case that fails
        // to throw does not hide the next.
        try {
            board.foundation.handleCard(c.moving, board.foundationPlaceholder(0), snapshot);
            ADD_FAILURE() << "expected " << c.message;
        } catch (const QuindleException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
