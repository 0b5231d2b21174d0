// A card's construction, the turn-up rule, and the plain card stack.
#include "model/Card.h"

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/CardStack.h"
#include "model/Deck.h"

namespace {

using model_test::HandBoard;

// Both constructors must give the same blank state. The position passed to the second is kept
// although the card has no location, so a position does not imply a pile.
TEST(Card, NewCardIsFaceDownInNoPile) {
    Card* plain = new Card(kHearts, kSeven);
    Card* placed = new Card(kSuitNone, kValueNone, Position{3, -1});
    for (Card* card : {plain, placed}) {
        EXPECT_EQ(card->getFaceState(), kFaceDown);
        EXPECT_FALSE(card->hasLocation());
        EXPECT_EQ(card->getCardAbove(), nullptr);
        EXPECT_EQ(card->getCardUnder(), nullptr);
        EXPECT_FALSE(card->isDummy());
        EXPECT_EQ(card->getLocationType(), kLocationNone);
    }
    EXPECT_EQ(placed->getPosition(), (Position{3, -1}));
    // These cards were made with new and belong to no pile or board, so the test gives up its own
    // reference to each.
    plain->release();
    placed->release();
}

TEST(Card, ClearingTheCardAboveTurnsUpAnyCardButPlaceholdersAndStockCards) {
    HandBoard board;
    Deck stock(board.waste, board.table, {});
    Card& onTop = board.loose("2C");
    // Makes a card in the given pile, or in none for null. The face is set last, so that whatever
    // adding to a pile does to it, each case starts face down and a turn-up can be seen.
    auto faceDown = [&](const char* code, Location* pile) -> Card& {
        Card& card = board.loose(code);
        if (pile != nullptr) {
            pile->addCard(card);
        }
        card.setFaceState(kFaceDown);
        return card;
    };
    struct Case {
        Card& card;
        Card* above;
        CardFaceState expected;
        const char* what;
    };
    // The first four cards turn up when the card above is cleared. The stock card and the three
    // placeholders get the same call and must stay down. The last case passes a real card, which
    // shows that only clearing turns a card up, not every call of setCardAbove.
    const Case cases[] = {
        {faceDown("3H", nullptr), nullptr, kFaceUp, "card in no pile"},
        {faceDown("4H", &board.table), nullptr, kFaceUp, "tableau card"},
        {faceDown("5H", &board.waste), nullptr, kFaceUp, "waste card"},
        {faceDown("6H", &board.foundation), nullptr, kFaceUp, "foundation card"},
        {faceDown("7H", &stock), nullptr, kFaceDown, "stock card"},
        {board.tablePlaceholder(2), nullptr, kFaceDown, "tableau placeholder"},
        {board.foundationPlaceholder(1), nullptr, kFaceDown, "foundation placeholder"},
        {*stock.getDummyCards()[0], nullptr, kFaceDown, "stock placeholder"},
        {faceDown("8H", &board.table), &onTop, kFaceDown, "a card laid on it"},
    };
    for (const Case& c : cases) {
        c.card.setCardAbove(c.above);
        EXPECT_EQ(c.card.getFaceState(), c.expected) << c.what;
        EXPECT_EQ(c.card.getCardAbove(), c.above) << c.what;
    }
}

TEST(CardStack, PopsTopFirst) {
    HandBoard board;
    CardStack stack;
    Card* a = &board.loose("AC");
    Card* b = &board.loose("2C");
    Card* c = &board.loose("3C");
    stack.pushCard(a);
    stack.pushCard(b);
    EXPECT_EQ(stack.popCard(), b);
    stack.pushCard(c);
    stack.pushCard(b);
    // After the first pop the stack holds a, then c and b go on top, so popAll gives b, c, a. It
    // also empties the stack, and popping an empty stack gives null.
    EXPECT_EQ(stack.popAll(), (std::vector<Card*>{b, c, a}));
    EXPECT_EQ(stack.popCard(), nullptr);
}

}  // namespace
