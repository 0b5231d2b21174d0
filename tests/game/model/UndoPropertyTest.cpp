// Random play on many deals, then every move and draw undone one by one, each restoring the
// whole board as it was before that step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "ModelTestSupport.h"
#include "model/Deck.h"
#include "model/Move.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"

namespace {

using model_test::BoardRecord;

constexpr int kDeals = 20;
constexpr int kStepsPerDeal = 750;

struct CardMove {
    Card* moving;
    Card* target;
};

// Every move the piles allow: a movable card onto a tableau or foundation card (or
// placeholder) with nothing on it, as the play layer and the hint search offer them.
std::vector<CardMove> legalMoves(const Stage& stage) {
    std::vector<Card*> cards = stage.getAllCards();
    std::vector<Card*> targets;
    for (Card* card : cards) {
        CardLocation kind = card->getLocationType();
        bool onBoard = kind == kLocationTableau || kind == kLocationFoundation;
        if (onBoard && card->getCardAbove() == nullptr) {
            targets.push_back(card);
        }
    }
    std::vector<CardMove> moves;
    for (Card* card : cards) {
        if (card->getLocationType() == kLocationStock || card->isDummy()) {
            continue;
        }
        if (!card->getLocation()->canMoveCard(*card)) {
            continue;
        }
        for (Card* target : targets) {
            if (target != card && target->getLocation()->canCardLayOnCard(*card, *target)) {
                moves.push_back({card, target});
            }
        }
    }
    return moves;
}

// Random play finds few waste moves and many aces shuffled between empty foundation piles;
// weighting by the pile a card leaves keeps every kind of move well represented.
const CardMove& pickMove(const std::vector<CardMove>& moves, std::mt19937& random) {
    std::vector<double> weights;
    for (const CardMove& move : moves) {
        CardLocation from = move.moving->getLocationType();
        weights.push_back(from == kLocationWaste ? 8.0 : from == kLocationTableau ? 2.0 : 0.5);
    }
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    return moves[choose(random)];
}

std::string randomPattern(std::mt19937& random) {
    std::vector<std::string> codes = model_test::allCodes();
    std::shuffle(codes.begin(), codes.end(), random);
    std::string pattern;
    for (const std::string& code : codes) {
        pattern += code;
    }
    return pattern;
}

struct Step {
    std::unique_ptr<Move> move;
    BoardRecord before;
};

TEST(UndoProperty, UndoingEveryStepRestoresTheBoardBeforeIt) {
    std::mt19937 random(20240601u);
    int undone = 0;
    int redeals = 0;
    for (int deal = 0; deal < kDeals; ++deal) {
        std::string pattern = randomPattern(random);
        Stage stage(ShuffleAdapter::parseShuffleString(pattern.c_str()));
        const std::vector<Card*> cards = stage.getAllCards();
        Deck& deck = *stage.getDeck();
        std::vector<Step> steps;

        for (int i = 0; i < kStepsPerDeal; ++i) {
            std::vector<CardMove> moves = legalMoves(stage);
            bool stockAction = moves.empty() || random() % 3 == 0;
            if (stockAction && deck.getCards().empty()) {
                // Redeals are not recorded for undo; undoing across them still has to work.
                deck.pullFromThreeTuple();
                ++redeals;
                continue;
            }
            Step step{nullptr, model_test::recordBoard(cards, stage)};
            if (stockAction) {
                step.move.reset(model_test::drawThree(stage));
            } else {
                const CardMove& chosen = pickMove(moves, random);
                step.move.reset(model_test::playMove(stage, *chosen.moving, *chosen.target));
            }
            ASSERT_NE(step.move, nullptr);
            steps.push_back(std::move(step));
        }

        while (!steps.empty()) {
            steps.back().move->undo();
            std::string difference = model_test::describeDifference(
                steps.back().before, model_test::recordBoard(cards, stage));
            ASSERT_EQ(difference, "") << "deal " << pattern << ", undoing step " << steps.size();
            steps.pop_back();
            ++undone;
        }
    }
    EXPECT_GT(undone, kDeals * kStepsPerDeal / 2);
    EXPECT_GT(redeals, kDeals);
}

}  // namespace
