// A depth-first search that decides whether a deal can be won, knowing every face-down card.
#pragma once

#include <vector>

#include "solver/Board.h"
#include "solver/DealPattern.h"
#include "solver/Move.h"
#include "solver/TranspositionTable.h"

namespace solver {

enum class Outcome {
    Won,        // with the moves that win it
    Lost,       // proved: every position reachable was searched
    Undecided,  // the budget of positions ran out first
};

struct Solution {
    Outcome outcome = Outcome::Undecided;
    // For a won deal, every move from the deal to the last card up, the safe plays up included;
    // talon moves fold in their draws (see Notation.h for the written form).
    std::vector<Move> moves;
    long nodes = 0;  // positions visited, those the transposition table turns away included
};

// One solver per thread: it keeps its transposition table's memory from deal to deal, unless a
// hard deal made it large.
class Solver {
  public:
    static constexpr long kDefaultBudget = 4'000'000;

    // A deal is undecided once `nodeBudget` positions were visited without an answer.
    explicit Solver(long nodeBudget = kDefaultBudget) : budget_(nodeBudget) {}

    // The rules are the game's: draw three, unlimited redeals, a run or part of one moves when
    // its lowest card fits, only kings go to an empty column, and a foundation card may come
    // back down onto the tableau.
    Solution solve(const Deal& deal);

  private:
    bool search(const Board& board);
    void playTopsUp(Board& board);
    void finish(Board board);

    long budget_;
    long nodes_ = 0;
    bool outOfBudget_ = false;
    std::vector<Move> path_;
    TranspositionTable table_;
};

const char* nameOf(Outcome outcome);

}  // namespace solver
