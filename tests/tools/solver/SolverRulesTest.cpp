// The solver's model of the rules against the game's own: the moves it tries, written out and
// played on the rules model, are legal there and leave the same board; and its answers on deals
// whose outcome is known.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/Card.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Stage.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"
#include "solver/Board.h"
#include "solver/MoveGenerator.h"
#include "solver/Notation.h"
#include "solver/Proof.h"
#include "solver/RandomDeals.h"
#include "solver/Solver.h"
#include "solver/StageReplay.h"
#include "support/GameSceneTest.h"

namespace {

using solver::Board;
using solver::CardId;

std::string nameOf(const Card& card) {
    return solver::nameOf(solver::cardOf(card.getSuit(), card.getValue()));
}

// Columns bottom first with face-down cards in brackets, foundation heights by suit, then the
// talon in draw order with a bar after the waste.
std::string describe(const Stage& stage) {
    std::string text;
    for (int column = 0; column < solver::kColumnCount; ++column) {
        for (int row = 0; Card* card = solver::columnCardOf(stage, column, row); ++row) {
            text += card->getFaceState() == kFaceDown ? "[" + nameOf(*card) + "]" : nameOf(*card);
        }
        text += "/";
    }
    int heights[solver::kSuitCount] = {};
    for (const Card* card : stage.getFoundation()->getCards())
        ++heights[card->getSuit()];
    for (int height : heights)
        text += std::to_string(height) + " ";
    for (const Card* card : stage.getThreeTuplePile()->getCards())
        text += nameOf(*card);
    text += "|";
    const std::vector<Card*> stock = stage.getDeck()->getCards();
    for (auto card = stock.rbegin(); card != stock.rend(); ++card)
        text += nameOf(**card);
    return text;
}

std::string describe(const Board& board, const solver::Deal& deal) {
    std::string text;
    for (int column = 0; column < solver::kColumnCount; ++column) {
        for (int row = 0; row < board.hiddenCount(column); ++row)
            text += "[" + solver::nameOf(deal.rows[column][row]) + "]";
        for (int i = 0; i < board.runLength(column); ++i)
            text += solver::nameOf(board.runCard(column, i));
        text += "/";
    }
    for (int suit = 0; suit < solver::kSuitCount; ++suit)
        text += std::to_string(board.foundationHeight(suit)) + " ";
    for (int i = 0; i < board.talonSize(); ++i)
        text += (i == board.wasteSize() ? "|" : "") + solver::nameOf(board.talonCard(i));
    if (board.wasteSize() == board.talonSize())
        text += "|";
    return text;
}

// Random walks over the moves the solver generates: after each, the whole written line so far,
// played from the deal on a fresh Stage, must be legal and give the solver's board.
TEST(SolverRules, GeneratedMovesArePlayedTheSameWayByTheRulesModel) {
    std::mt19937 choose(5);
    int moves = 0;
    std::set<solver::Step::Kind> kinds;
    for (const std::string& pattern : solver::randomPatterns(11, 40)) {
        SCOPED_TRACE(pattern);
        const solver::Deal deal = solver::parseDeal(pattern);
        Board board(deal);
        std::vector<solver::Move> line;
        solver::Move up{};
        while (board.playTopUp(up))
            line.push_back(up);
        for (int walk = 0; walk < 120 && !board.isWon(); ++walk) {
            solver::MoveList list;
            solver::generateMoves(board, list);
            if (list.size == 0)
                break;
            const solver::Candidate& pick =
                list.items[std::uniform_int_distribution<int>(0, list.size - 1)(choose)];
            for (int i = 0; i < pick.count; ++i) {
                board.apply(pick.steps[i]);
                line.push_back(pick.steps[i]);
            }
            while (board.playTopUp(up))
                line.push_back(up);
            const std::vector<solver::Step> steps = solver::stepsOf(deal, line);
            solver::StageReplay stage(pattern);
            for (const solver::Step& step : steps)
                ASSERT_NO_THROW(stage.play(step)) << solver::textOf(steps);
            ASSERT_EQ(describe(stage.stage()), describe(board, deal)) << solver::textOf(steps);
            ++moves;
            for (const solver::Step& step : steps)
                kinds.insert(step.kind);
        }
    }
    EXPECT_GT(moves, 600);
    EXPECT_EQ(kinds.size(), 7u) << "every kind of move, cards coming down included";
}

TEST(SolverRules, ADealWithNoMoveAtAllIsLost) {
    // One colour on the column tops, and only those cards within reach in the talon (every
    // third card, the last included) that fit nowhere and cannot go up.
    const std::string pattern = testing_support::dealPattern(
        {{{"KS"}, {"KC"}, {"QS"}, {"QC"}, {"JS"}, {"JC"}, {"TS"}}},
        {"AH", "AD", "KH", "AC", "AS", "KD", "2H", "2D", "9S", "2C", "2S", "8S",
         "3H", "3D", "7S", "3C", "3S", "6S", "4H", "4D", "5S", "4C", "4S", "TC"});
    solver::Solver solver;
    const solver::Proof proof = solver::prove(pattern, solver);
    EXPECT_EQ(proof.outcome, solver::Outcome::Lost);
    EXPECT_TRUE(proof.steps.empty());
    EXPECT_LT(proof.nodes, 10);
}

TEST(SolverRules, ADealWonByCardsGoingUpIsWonAndItsMovesReplay) {
    solver::Solver solver(1000);
    const solver::Proof proof = solver::prove(testing_support::kFinishDeal, solver);
    ASSERT_EQ(proof.outcome, solver::Outcome::Won);
    EXPECT_EQ(solver::replay(testing_support::kFinishDeal, proof.steps), 52);
}

TEST(SolverRules, ABudgetTooSmallLeavesAHardDealUndecided) {
    // Lost, but only after some thousand positions.
    const std::string lost =
        "4D8HTH3CJD2C9CJCQS7H7S2H4S9H4CJSKSJH2D3D9SQD5S2S7C5HAD6C8D3STCTD9D6DKD7DAH5C6SKHAS6H"
        "TS5D4HKCQH8CQC3H8SAC";
    solver::Solver small(100);
    EXPECT_EQ(solver::prove(lost, small).outcome, solver::Outcome::Undecided);
    solver::Solver enough;
    const solver::Proof proof = solver::prove(lost, enough);
    EXPECT_EQ(proof.outcome, solver::Outcome::Lost);
    EXPECT_GT(proof.nodes, 100);
}

}  // namespace
