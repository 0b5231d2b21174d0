// Tokens to steps and back, and the expansion of the solver's talon moves into draws.
#include "solver/Notation.h"

#include <array>
#include <sstream>

#include "solver/Board.h"

namespace solver {
namespace {

// Translates in both directions between steps and their tokens, and turns the solver's moves into
// steps. Reading goes from parseSteps through parseStep, which leaves ranges to placeOf and rowOf
// and then accepts only certain pairs of places. Writing goes from stepsOf through one StepWriter,
// whose board follows the moves, since draws, rows and pile numbers all depend on the position
// just before a move. The moves must therefore start at the deal and come in order with none left
// out.
constexpr int kPiles = 4;

std::string column(int n) {
    return "T" + std::to_string(n);
}
std::string pile(int n) {
    return "F" + std::to_string(n);
}

// A place "Tn" (column) or "Fn" (foundation pile): its letter and number, or letter 0.
struct Place {
    char kind = 0;
    int number = 0;
};

// The limit depends on the letter: "T6" is a column but "F6" is refused, as piles stop at 3.
// Failure shows only in `kind`, since number 0 is a real place.
Place placeOf(const std::string& text) {
    if (text.size() != 2 || (text[0] != 'T' && text[0] != 'F'))
        return {};
    const int limit = text[0] == 'T' ? kColumnCount : kPiles;
    const int number = text[1] - '0';
    if (number < 0 || number >= limit)
        return {};
    return {text[0], number};
}

// A row of one or two digits, or -1.
int rowOf(const std::string& text) {
    // The length check also keeps the sum below from overflowing. "12" builds up as 1, then 12; a
    // leading zero is accepted, so "05" reads as 5.
    if (text.empty() || text.size() > 2)
        return -1;
    int row = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9')
            return -1;
        row = row * 10 + (digit - '0');
    }
    return row;
}

// Turns the solver's moves into steps while following them on a board.
class StepWriter {
  public:
    // -1 marks a suit that has no pile yet; the zeros from the member's initializer would all mean
    // pile 0.
    explicit StepWriter(const Deal& deal) : board_(deal) { pileOfSuit_.fill(-1); }

    // Everything a step needs is read from the board before the move is applied, and the draws go
    // in ahead of the card they uncover.
    void write(const Move& move, std::vector<Step>& steps) {
        switch (move.kind) {
            case Move::Kind::TalonToFoundation:
                drawTo(move.from, steps);
                // A talon move's `from` is the waste size at which its card is on top, so the card
                // itself is at index `from` - 1.
                steps.push_back({Step::Kind::WasteToFoundation, 0, 0,
                                 pileFor(board_.talonCard(move.from - 1))});
                break;
            case Move::Kind::TalonToTableau:
                drawTo(move.from, steps);
                steps.push_back({Step::Kind::WasteToTableau, 0, 0, move.to});
                break;
            case Move::Kind::TableauToFoundation:
                steps.push_back({Step::Kind::TableauToFoundation, move.from, 0,
                                 pileFor(board_.topOf(move.from))});
                break;
            case Move::Kind::TableauToTableau:
                // `index` counts from the first face-up card, while a step's row counts the
                // face-down ones too: with 2 face down, index 1 becomes row 3.
                steps.push_back({Step::Kind::TableauToTableau, move.from,
                                 board_.hiddenCount(move.from) + move.index, move.to});
                break;
            case Move::Kind::FoundationToTableau:
                // Here `from` is a suit, not a pile. The suit already has its pile, given when its
                // first card went up.
                steps.push_back(
                    {Step::Kind::FoundationToTableau, pileOfSuit_[move.from], 0, move.to});
                break;
        }
        // Must come last: applied earlier, the tops and hidden counts read above would be those of
        // the next position.
        board_.apply(move);
    }

  private:
    // Draws (redealing first when the card is behind the waste's top) until the waste holds
    // `wasteSize` cards. The talon is followed here, not on the board, which changes only with
    // the move itself.
    void drawTo(int wasteSize, std::vector<Step>& steps) {
        const int size = board_.talonSize();
        int waste = board_.wasteSize();
        // From the present waste, draws reach sizes a whole number of draws away, or the full
        // talon, as the last draw may be short. Drawing three with 4 of 11 cards in the waste, 7,
        // 10 and 11 are ahead, while 9 needs a redeal.
        const bool ahead =
            wasteSize == waste ||
            (wasteSize > waste && ((wasteSize - waste) % kDrawCount == 0 || wasteSize == size));
        if (!ahead) {
            // The stock has to be empty before a redeal, so it is drawn out first: from 4 of 11
            // that takes three draws.
            for (; waste < size; waste += kDrawCount) {
                steps.push_back({Step::Kind::Draw});
            }
            steps.push_back({Step::Kind::Redeal});
            waste = 0;
        }
        // After a redeal this counts from 0, so size 9 takes three more draws. A short last draw
        // may carry `waste` past `wasteSize`, which still ends the loop after the right number of
        // draws.
        for (; waste < wasteSize; waste += kDrawCount) {
            steps.push_back({Step::Kind::Draw});
        }
    }

    // The pile a card goes to: its suit's, or for an ace the first pile still empty.
    int pileFor(CardId card) {
        const int suit = suitOf(card);
        // Piles are given out in the order the suits first come up: if suit 2 is first it gets
        // pile 0, and the next new suit pile 1. An entry is never cleared, so a suit keeps its
        // pile for the whole game.
        if (pileOfSuit_[suit] < 0)
            pileOfSuit_[suit] = nextPile_++;
        return pileOfSuit_[suit];
    }

    Board board_;
    std::array<int, kSuitCount> pileOfSuit_{};
    int nextPile_ = 0;
};

}  // namespace

std::string textOf(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Draw:
            return "D";
        case Step::Kind::Redeal:
            return "R";
        case Step::Kind::WasteToTableau:
            return "W>" + column(step.to);
        case Step::Kind::WasteToFoundation:
            return "W>" + pile(step.to);
        case Step::Kind::TableauToTableau:
            // From 3, row 5 and to 0 give "T3:5>T0".
            return column(step.from) + ":" + std::to_string(step.row) + ">" + column(step.to);
        case Step::Kind::TableauToFoundation:
            return column(step.from) + ">" + pile(step.to);
        case Step::Kind::FoundationToTableau:
            return pile(step.from) + ">" + column(step.to);
    }
    return "";
}

// Checks the form of a token only; whether the move is possible in a position is left to the
// replay.
Step parseStep(const std::string& token) {
    if (token == "D")
        return {Step::Kind::Draw};
    if (token == "R")
        return {Step::Kind::Redeal};
    const NotationError refused("\"" + token +
                                "\" is not a move (D, R, W>Tn, W>Fn, Tn:k>Tm, Tn>Fm, Fn>Tm)");
    const std::size_t arrow = token.find('>');
    if (arrow == std::string::npos)
        throw refused;
    const Place target = placeOf(token.substr(arrow + 1));
    std::string source = token.substr(0, arrow);
    const std::size_t colon = source.find(':');
    // -1 stands for no row given, which keeps "T3:0>T1" apart from "T3>T1".
    int row = -1;
    if (colon != std::string::npos) {
        row = rowOf(source.substr(colon + 1));
        source.resize(colon);
        if (row < 0)
            throw refused;
    }
    // 'W' is made only here, so the waste can be a source but not a target: placeOf knows just T
    // and F.
    const Place origin = source == "W" ? Place{'W', 0} : placeOf(source);
    // The kind is provisional until the pair of places is matched below. A missing row becomes 0,
    // as StepWriter leaves it, so that parsed and written steps compare equal.
    Step step{Step::Kind::Draw, origin.number, row < 0 ? 0 : row, target.number};
    const bool withRow = row >= 0;
    if (origin.kind == 'W' && target.kind != 0 && !withRow) {
        step.kind = target.kind == 'T' ? Step::Kind::WasteToTableau : Step::Kind::WasteToFoundation;
    } else if (origin.kind == 'T' && target.kind == 'T' && withRow) {
        step.kind = Step::Kind::TableauToTableau;
    } else if (origin.kind == 'T' && target.kind == 'F' && !withRow) {
        step.kind = Step::Kind::TableauToFoundation;
    } else if (origin.kind == 'F' && target.kind == 'T' && !withRow) {
        step.kind = Step::Kind::FoundationToTableau;
    } else {
        throw refused;
    }
    return step;
}

// Line breaks and tabs separate tokens as well as spaces. Empty text gives no steps, and the first
// bad token throws, so no partial list is returned.
std::vector<Step> parseSteps(const std::string& text) {
    std::vector<Step> steps;
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        steps.push_back(parseStep(token));
    }
    return steps;
}

std::string textOf(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& step : steps) {
        if (!text.empty())
            text += ' ';
        text += textOf(step);
    }
    return text;
}

std::vector<Step> stepsOf(const Deal& deal, const std::vector<Move>& moves) {
    StepWriter writer(deal);
    std::vector<Step> steps;
    for (const Move& move : moves) {
        writer.write(move, steps);
    }
    return steps;
}

}  // namespace solver
