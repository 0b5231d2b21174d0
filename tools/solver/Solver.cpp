// Each position is expanded once, unless a position it reaches by draws alone was entered before
// (the transposition table), so a search that runs out of moves has covered every reachable
// position and the deal is lost.
#include "solver/Solver.h"

#include "solver/MoveGenerator.h"

namespace solver {

Solution Solver::solve(const Deal& deal) {
    nodes_ = 0;
    outOfBudget_ = false;
    path_.clear();
    table_.clear();
    Board board(deal);
    playTopsUp(board);
    Solution solution;
    if (search(board)) {
        solution.outcome = Outcome::Won;
        solution.moves = path_;
    } else {
        solution.outcome = outOfBudget_ ? Outcome::Undecided : Outcome::Lost;
    }
    solution.nodes = nodes_;
    return solution;
}

void Solver::playTopsUp(Board& board) {
    Move up{};
    while (board.playTopUp(up)) {
        path_.push_back(up);
    }
}

// With nothing face down and no talon left, the lowest card missing from the foundations is
// always a column top (anything lying on it would be lower still, and so already up).
void Solver::finish(Board board) {
    while (!board.isWon()) {
        for (int column = 0; column < kColumnCount; ++column) {
            const CardId top = board.topOf(column);
            if (top != kNoCard && board.goesUp(top)) {
                const Move up{Move::Kind::TableauToFoundation, static_cast<std::uint8_t>(column)};
                board.apply(up);
                path_.push_back(up);
            }
        }
    }
}

bool Solver::search(const Board& board) {
    if (board.isClear()) {
        finish(board);
        return true;
    }
    if (++nodes_ > budget_) {
        outOfBudget_ = true;
        return false;
    }
    if (!table_.enter(board))
        return false;
    MoveList list;
    generateMoves(board, list);
    for (int i = 0; i < list.size; ++i) {
        const std::size_t mark = path_.size();
        Board child = board;
        const Candidate& candidate = list.items[i];
        for (int step = 0; step < candidate.count; ++step) {
            child.apply(candidate.steps[step]);
            path_.push_back(candidate.steps[step]);
        }
        playTopsUp(child);
        if (search(child))
            return true;
        if (outOfBudget_)
            return false;
        path_.resize(mark);
    }
    return false;
}

const char* nameOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::Undecided:
            return "undecided";
    }
    return "undecided";
}

}  // namespace solver
