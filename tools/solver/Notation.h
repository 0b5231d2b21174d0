// The written form of a solution: one token per move of the game, separated by spaces.
//
//   D        draw from the stock          R        turn the waste back into the stock
//   W>Tn     waste top to column n        W>Fn     waste top to foundation pile n
//   Tn:k>Tm  the card at row k of column n (rows from 0 at the bottom, face-down cards
//            included) with everything on it to column m
//   Tn>Fm    column n's top card up       Fn>Tm    foundation pile n's top card down
//
// Columns are 0 to 6; foundation pile n is the one whose placeholder is n in the rules model
// (0 to 3), whatever its suit: a card goes onto that pile's top card, or its placeholder when
// the pile is empty.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "solver/DealPattern.h"
#include "solver/Move.h"

namespace solver {

// One token.
struct Step {
    enum class Kind {
        Draw,
        Redeal,
        WasteToTableau,
        WasteToFoundation,
        TableauToTableau,
        TableauToFoundation,
        FoundationToTableau,
    };
    Kind kind = Kind::Draw;
    int from = 0;  // column or foundation pile
    int row = 0;   // TableauToTableau only
    int to = 0;    // column or foundation pile

    bool operator==(const Step& other) const {
        return kind == other.kind && from == other.from && row == other.row && to == other.to;
    }
};

class NotationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string textOf(const Step& step);
// Throws NotationError for a token that is not one of the forms above.
Step parseStep(const std::string& token);
// Splits on spaces and parses each token.
std::vector<Step> parseSteps(const std::string& text);
std::string textOf(const std::vector<Step>& steps);

// The game's moves for a solver's moves from the deal: the draws and redeals the talon moves
// need, and foundation piles numbered as the game fills them (an ace takes the first empty
// pile).
std::vector<Step> stepsOf(const Deal& deal, const std::vector<Move>& moves);

}  // namespace solver
