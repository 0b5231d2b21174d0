// A deal decided by the solver, its won answers checked on the game's own rules model.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "solver/Notation.h"
#include "solver/Solver.h"

namespace solver {

struct Proof {
    Outcome outcome = Outcome::Undecided;
    std::vector<Step> steps;  // the written moves of a won deal
    long nodes = 0;
    double milliseconds = 0;  // the search alone
};

// A won answer whose moves the rules model refuses, or that leaves cards off the foundations:
// a fault of the solver, never of the deal.
class ProofError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Solves the deal (throws PatternError for a bad pattern) and, when it is won, replays the
// moves through the rules model (StageReplay); throws ProofError unless they end with all 52
// cards on the foundations.
Proof prove(const std::string& pattern, Solver& solver);

}  // namespace solver
