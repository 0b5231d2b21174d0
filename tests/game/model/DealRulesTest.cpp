// The rules' questions on hand-laid stages: the search for a useful move step by step, the won
// deal and the piles the automatic finish gives the suits.
#include "model/DealRules.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/Card.h"

namespace {

using model_test::HandStage;

// A card by its code, or a placeholder: "column 3", "pile 2"; "" for no card.
std::string describe(const Card* card) {
    // A search without a result gives null cards, so this has to come before the card is read.
    if (card == nullptr) {
        return "";
    }
    if (!card->isDummy()) {
        return model_test::codeOf(*card);
    }
    // Any place other than the tableau reads as "pile", and the number counts from 0: "column 1"
    // is the second column.
    const char* pile = card->getLocationType() == kLocationTableau ? "column " : "pile ";
    return pile + std::to_string(card->getPosition().x);
}

// One stage and the move expected on it. `lay` fills an empty stage; `moving` and `target` are
// compared with what describe() returns for the found cards.
struct SearchCase {
    const char* name;
    std::function<void(HandStage&)> lay;
    const char* moving;  // "" when no move is left
    const char* target;
};

// A five of hearts on the foundations that could go onto the six of clubs.
void fiveUpSixDown(HandStage& hand) {
    // On its own this offers no move. The cases that use it add a black four, which could follow
    // the red five once that lies on the black six.
    hand.foundation(0, {"AH", "2H", "3H", "4H", "5H"});
    hand.column(0, {"6C"});
}

// The last argument of column() is the number of open cards at the end of the list, one when left
// out: {"4D", "9H", "8C", "7H"} with 3 leaves only the 4D closed.
const SearchCase kSearchCases[] = {
    {"an empty board has no move", [](HandStage&) {}, "", ""},
    {"the waste card goes up before any tableau move",
     [](HandStage& hand) {
         // The rival is 2H onto 3S, which would uncover the closed 5S. The ace on the waste must
         // still come first.
         hand.wasteGroup({"9C", "AH"});
         hand.column(0, {"5S", "2H"});
         hand.column(1, {"3S"});
     },
     "AH", "pile 0"},
    {"the waste card goes onto a tableau top",
     [](HandStage& hand) {
         hand.wasteGroup({"6H"});
         hand.column(3, {"7S"});
     },
     "6H", "7S"},
    {"only the newest waste card is offered",
     [](HandStage& hand) {
         // The ace could go up to an empty pile, but the 9C of the later group lies over it.
         hand.wasteGroup({"AS"});
         hand.wasteGroup({"9C"});
     },
     "", ""},
    {"a tableau card that uncovers a closed card moves with its run",
     [](HandStage& hand) {
         // 9H fits on the black ten and takes 8C and 7H along, which uncovers the 4D.
         hand.column(2, {"4D", "9H", "8C", "7H"}, 3);
         hand.column(4, {"TS"});
     },
     "9H", "TS"},
    {"a king at the bottom stays", [](HandStage& hand) { hand.column(0, {"KH"}); }, "", ""},
    {"a queen on its placeholder moves onto a king",
     [](HandStage& hand) {
         hand.column(0, {"KH"});
         hand.column(1, {"QH"});
         // The red queen needs the black king here, as the KH in column 0 has her own colour.
         hand.column(2, {"3C", "KS"});
     },
     "QH", "KS"},
    {"a king on a closed card moves to an empty column",
     [](HandStage& hand) {
         hand.column(0, {"4D", "KH", "QS"}, 2);
     },
     "KH", "column 1"},
    {"a move that uncovers an open card is not offered",
     [](HandStage& hand) {
         // 6H would fit on 7C, but the 7S beneath it is open already, so nothing would be gained.
         hand.column(0, {"7S", "6H"}, 2);
         hand.column(1, {"7C"});
     },
     "", ""},
    {"a move that uncovers an open card goes to a foundation",
     [](HandStage& hand) {
         hand.column(0, {"7S", "6H"}, 2);
         hand.column(1, {"7C"});
         hand.foundation(2, {"AH", "2H", "3H", "4H", "5H"});
     },
     "6H", "5H"},
    {"a foundation card stays up when nothing could follow it", fiveUpSixDown, "", ""},
    {"a foundation card comes down for the waste card to follow",
     [](HandStage& hand) {
         fiveUpSixDown(hand);
         // 5H comes down onto 6C, and then the black 4C can lie on it.
         hand.wasteGroup({"4C"});
     },
     "5H", "6C"},
    {"a foundation card comes down for an open card on a closed one",
     [](HandStage& hand) {
         fiveUpSixDown(hand);
         hand.wasteGroup({"9D"});  // the waste card would not fit
         // 4S could follow onto 5H and uncover the closed 9S, which makes bringing the five down
         // worthwhile.
         hand.column(1, {"9S", "4S"});
     },
     "5H", "6C"},
    {"an open card on an open one does not bring a foundation card down",
     [](HandStage& hand) {
         fiveUpSixDown(hand);
         hand.column(1, {"9D", "4S"}, 2);
     },
     "", ""},
    {"of two tops that would take the card, the one laid first wins, whatever its column",
     [](HandStage& hand) {
         // 7S fits on both red eights. Column 5 was laid before column 2, so the 8D is the
         // expected target.
         hand.wasteGroup({"7S"});
         hand.column(5, {"8D"});
         hand.column(2, {"8H"});
     },
     "7S", "8D"},
};

TEST(DealRulesTest, TheSearchTakesTheFirstUsefulMoveInItsOrder) {
    for (const SearchCase& c : kSearchCases) {
        HandStage hand;
        c.lay(hand);
        const CardMove move = findUsefulMove(hand.stage);
        EXPECT_EQ(describe(move.moving), c.moving) << c.name;
        EXPECT_EQ(describe(move.target), c.target) << c.name;
        // The yes-or-no question must agree with the search itself, for boards with and without a
        // move.
        EXPECT_EQ(isAnyMoveLeft(hand.stage), move.found()) << c.name;
    }
}

TEST(DealRulesTest, TheSearchOrderPutsTheWasteNewestFirst) {
    HandStage hand;
    hand.wasteGroup({"2C", "3C", "4C"});
    hand.wasteGroup({"5C", "6C"});
    std::vector<Card*> order;
    for (const Card* card : searchOrder(hand.stage)) {
        if (card->getLocationType() == kLocationWaste) {
            // The cast is there for the vector of non-const pointers handed to codesOf; the cards
            // are not changed in this test.
            order.push_back(const_cast<Card*>(card));
        }
    }
    EXPECT_EQ(model_test::codesOf(order), (std::vector<std::string>{"6C", "5C", "4C", "3C", "2C"}));
}

TEST(DealRulesTest, AGivenOrderDecidesBetweenEqualCandidates) {
    HandStage hand;
    // 6S lies open on the closed 4D, so moving it is useful, and it fits equally well on either
    // red seven.
    Card* six = hand.column(0, {"4D", "6S"}, 1)[1];
    Card* seven = hand.column(1, {"7H"})[0];
    Card* otherSeven = hand.column(2, {"7D"})[0];
    const CardMove first = findUsefulMove({six, seven, otherSeven});
    // Here the order is passed in directly instead of taken from a stage. The seven listed earlier
    // wins, even when it stands before the card that moves.
    const CardMove second = findUsefulMove({otherSeven, six, seven});
    EXPECT_EQ(first.target, seven);
    EXPECT_EQ(second.target, otherSeven);
}

struct WonCase {
    const char* name;
    std::function<void(HandStage&)> lay;
    bool won;
};

// The cases sit on both sides of the limits: three waste cards still count as won and four do not,
// and one closed card or one in the stock is enough to refuse.
const WonCase kWonCases[] = {
    {"an empty board", [](HandStage&) {}, true},
    {"open columns and three waste cards",
     [](HandStage& hand) {
         hand.column(0, {"KH", "QS"}, 2);
         hand.wasteGroup({"2C", "3C", "4C"});
     },
     true},
    {"a card left in the stock", [](HandStage& hand) { hand.stock({"2C"}); }, false},
    {"four waste cards",
     [](HandStage& hand) {
         // Two groups of 3 and 1: the waste is counted as a whole, not by its newest group.
         hand.wasteGroup({"2C", "3C", "4C"});
         hand.wasteGroup({"5C"});
     },
     false},
    {"a face-down tableau card",
     [](HandStage& hand) {
         hand.column(3, {"9D", "8S"});
     },
     false},
};

TEST(DealRulesTest, ADealIsWonOnceNothingStandsInTheFinishsWay) {
    for (const WonCase& c : kWonCases) {
        HandStage hand;
        c.lay(hand);
        EXPECT_EQ(isDealWon(hand.stage), c.won) << c.name;
    }
}

struct FinishCase {
    const char* name;
    std::function<void(HandStage&)> lay;
    std::array<int, 4> pileOfSuit;  // clubs, diamonds, spades, hearts
};

// Read each array by suit: {3, 1, 2, 0} sends clubs to pile 3, diamonds to 1, spades to 2 and
// hearts to 0.
const FinishCase kFinishCases[] = {
    {"empty piles take hearts, diamonds, spades, clubs", [](HandStage&) {}, {3, 1, 2, 0}},
    {"a started pile keeps its suit",
     [](HandStage& hand) {
         // Spades hold pile 1, so hearts, diamonds and clubs take the free piles 0, 2 and 3 in
         // that order.
         hand.foundation(1, {"AS", "2S"});
     },
     {3, 2, 1, 0}},
    {"the empty piles share the suits left",
     [](HandStage& hand) {
         // Clubs and hearts keep piles 0 and 3, which leaves pile 1 to diamonds and pile 2 to
         // spades.
         hand.foundation(0, {"AC"});
         hand.foundation(3, {"AH"});
     },
     {0, 1, 2, 3}},
};

TEST(DealRulesTest, TheFinishGivesEverySuitAPile) {
    for (const FinishCase& c : kFinishCases) {
        HandStage hand;
        c.lay(hand);
        EXPECT_EQ(finishPileOfSuit(hand.stage), c.pileOfSuit) << c.name;
    }
}

}  // namespace
