// The waste: groups of three, covered groups reopening, one chain of links.
#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "model/QuindleNotSupportedException.h"
#include "model/State.h"

namespace {

using model_test::codeOf;
using model_test::HandBoard;

// Two groups drawn onto the waste: AC 2C 3C, then 4D 5D 6D on top.
struct TwoGroups {
    // Checks the waste pile with two groups of three already laid on it, which each test gets by
    // making a TwoGroups. The tests then take a card away, add an empty group, pop everything or
    // try to lay a card, and read faces, links and positions afterwards. An index into first or
    // second still names a card's place in its group after that card has left the pile.
    HandBoard board;
    // The board must stay declared above these vectors: members are initialised in declaration
    // order, and loose() is called on it here.
    std::vector<Card*> first{&board.loose("AC"), &board.loose("2C"), &board.loose("3C")};
    std::vector<Card*> second{&board.loose("4D"), &board.loose("5D"), &board.loose("6D")};

    TwoGroups() {
        board.waste.addTuple(first);
        board.waste.addTuple(second);
    }
    std::vector<CardFaceState> firstFaces() const {
        return {first[0]->getFaceState(), first[1]->getFaceState(), first[2]->getFaceState()};
    }
};

TEST(ThreeTuplePile, NewGroupCoversTheOldOneAndContinuesTheChain) {
    TwoGroups waste;
    std::vector<Card*> all = waste.board.waste.getCards();
    ASSERT_EQ(all.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        Card& card = *all[i];
        // The column is the place in the group and the row is the group, counted from 1. Card 4 is
        // 5D, so it lies at column 1, row 2.
        EXPECT_EQ(card.getPosition(), (Position{i % 3, 1 + i / 3})) << codeOf(card);
        EXPECT_EQ(card.getFaceState(), i < 3 ? kFaceDown : kFaceUp) << codeOf(card);
        // The links ignore the group border: 4D has 3C under it, and only the two ends of the six
        // have a null link.
        EXPECT_EQ(card.getCardUnder(), i == 0 ? nullptr : all[i - 1]) << codeOf(card);
        EXPECT_EQ(card.getCardAbove(), i == 5 ? nullptr : all[i + 1]) << codeOf(card);
        EXPECT_EQ(waste.board.waste.canMoveCard(card), i == 5) << codeOf(card);
    }
    EXPECT_EQ(waste.board.waste.getYIndex(), 3);
}

TEST(ThreeTuplePile, OnlyTheFirstCardOfAGroupReopensThePreviousGroup) {
    struct Case {
        int leaving;  // index in the top group
        CardFaceState previousGroup;
    };
    // Each case takes one card out while the other two of its group stay, so it is the place of
    // the leaving card that counts, not how many are left.
    const Case cases[] = {{2, kFaceDown}, {1, kFaceDown}, {0, kFaceUp}};
    for (const Case& c : cases) {
        TwoGroups waste;
        waste.board.waste.removeCard(*waste.second[c.leaving]);
        EXPECT_EQ(waste.firstFaces(), std::vector<CardFaceState>(3, c.previousGroup))
            << "leaving index " << c.leaving;
        EXPECT_EQ(waste.board.waste.getCards().size(), 5u);
    }
}

TEST(ThreeTuplePile, EmptyGroupTurnsEveryCardFaceDown) {
    TwoGroups waste;
    // The new group covers the old ones as usual but brings no card of its own to face up, so all
    // six end face down.
    waste.board.waste.addTuple({});
    for (Card* card : waste.board.waste.getCards()) {
        EXPECT_EQ(card->getFaceState(), kFaceDown) << codeOf(*card);
    }
}

TEST(ThreeTuplePile, PopAllEmptiesTheWasteOldestFirstWithoutLinks) {
    TwoGroups waste;
    std::vector<Card*> expected = waste.board.waste.getCards();

    std::vector<Card*> popped = waste.board.waste.popAll();

    EXPECT_EQ(popped, expected);
    EXPECT_TRUE(waste.board.waste.getCards().empty());
    for (Card* card : popped) {
        EXPECT_EQ(card->getLocation(), nullptr);
        EXPECT_EQ(card->getCardAbove(), nullptr);
        EXPECT_EQ(card->getCardUnder(), nullptr);
    }
}

TEST(ThreeTuplePile, LayingOnTheWasteIsNotSupported) {
    TwoGroups waste;
    Card& loose = waste.board.loose("7S");
    State snapshot({});
    EXPECT_FALSE(waste.board.waste.canCardLayOnCard(loose, *waste.second[2]));
    try {
        waste.board.waste.handleCard(loose, *waste.second[2], snapshot);
        FAIL() << "expected a thrown QuindleNotSupportedException*";
    } catch (QuindleNotSupportedException* error) {
        std::unique_ptr<QuindleNotSupportedException> owned(error);
        EXPECT_STREQ(owned->what(), "Operation not supported");
    }
}

}  // namespace
