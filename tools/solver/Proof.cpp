// Solving, writing the moves out and replaying them.
#include "solver/Proof.h"

#include <chrono>

#include "solver/DealPattern.h"
#include "solver/StageReplay.h"

namespace solver {

// Parses the deal, has the solver decide it and, for a won deal only, writes its moves as steps
// and replays them from the same pattern.
Proof prove(const std::string& pattern, Solver& solver) {
    const Deal deal = parseDeal(pattern);
    const auto start = std::chrono::steady_clock::now();
    const Solution solution = solver.solve(deal);
    Proof proof;
    // Read before the steps are written and replayed, so neither counts as search time.
    proof.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    proof.outcome = solution.outcome;
    proof.nodes = solution.nodes;
    // Lost and undecided deals return without steps, having no moves to check.
    if (solution.outcome != Outcome::Won)
        return proof;
    proof.steps = stepsOf(deal, solution.moves);
    try {
        const int up = replay(pattern, proof.steps);
        if (up != kCardCount)
            throw ProofError(pattern + ": the moves end with " + std::to_string(up) +
                             " cards on the foundations");
    } catch (const ReplayError& error) {
        throw ProofError(pattern + ": " + error.what());
    }
    return proof;
}

}  // namespace solver
