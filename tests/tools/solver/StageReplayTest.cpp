// Written moves on the game's rules model: each is played as the play layer plays it, and a move
// the rules refuse stops the replay with the move's number and the reason.
#include <gtest/gtest.h>

#include <string>

#include "model/Deck.h"
#include "model/Stage.h"
#include "solver/Notation.h"
#include "solver/StageReplay.h"
#include "support/GameSceneTest.h"

namespace {

using solver::parseSteps;
using solver::replay;

// Column tops A♥, 8♠, 9♥, T♠, T♣, K♦, 5♦ (see testing_support::kTouchDeal).
const std::string& touchDeal() {
    return testing_support::kTouchDeal;
}

TEST(StageReplay, PlaysEachKindOfMoveThroughThePilesRules) {
    // A♥ up, 8♠ onto 9♥, 9♥ (with 8♠) onto T♠, K♦ to the emptied column 0, draws to the
    // end of the stock, a redeal.
    EXPECT_EQ(replay(touchDeal(), parseSteps("T0>F0 T1:1>T2 T2:2>T3 T5:5>T0 D D D D D D D D R")),
              1);
    solver::StageReplay board(touchDeal());
    for (const solver::Step& step : parseSteps("T0>F0 F0>T0")) {
        if (step.kind == solver::Step::Kind::TableauToFoundation) {
            board.play(step);
        } else {
            EXPECT_THROW(board.play(step), solver::ReplayError) << "an ace onto an empty column";
        }
    }
    EXPECT_EQ(board.foundationCount(), 1);
}

TEST(StageReplay, RefusesWhatTheRulesRefuse) {
    const std::pair<const char*, const char*> cases[] = {
        {"R", "move 1 R: the stock still holds cards"},
        {"D D D D D D D D D", "move 9 D: the stock is empty"},
        {"W>T0", "move 1 W>T0: there is no card to move"},
        {"T6>F0", "move 1 T6>F0: the target does not take the card"},
        {"T1:1>T6", "move 1 T1:1>T6: the target does not take the card"},
        {"T1:0>T2", "move 1 T1:0>T2: the card cannot be picked up"},
        {"T1:5>T2", "move 1 T1:5>T2: there is no card to move"},
        {"F0>T1", "move 1 F0>T1: there is no card to move"},
        {"T0>F0 T1:1>T1", "move 2 T1:1>T1: there is no card to move onto"},
    };
    for (const auto& [moves, message] : cases) {
        try {
            replay(touchDeal(), parseSteps(moves));
            ADD_FAILURE() << "played " << moves;
        } catch (const solver::ReplayError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

}  // namespace
