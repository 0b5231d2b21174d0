// The solver command's modes; each returns the process's exit status.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "solver/Solver.h"

namespace solver {

struct CommandOptions {
    long budget = Solver::kDefaultBudget;  // positions per deal before "undecided"
    bool budgetGiven = false;
    int threads = 1;
    bool grade = false;
    std::uint32_t seed = 0;
    int count = 0;
};

// Proves each pattern (from `patterns`, or one a line from `input` when there are none) and
// prints a line per deal: pattern, result, moves ("-" unless won), nodes, milliseconds, and
// with options.grade the board player's wins out of its plays and the complexity. A refused
// line is reported on `errors` and makes the status 1.
int proveDeals(const std::vector<std::string>& patterns, std::istream& input, std::ostream& out,
               std::ostream& errors, const CommandOptions& options);

// Solves options.count seeded random deals, with a progress line on `errors`, and reports the
// share won against the published figure; status 0 when it lies within the sample's 95%
// interval of that figure and at most 0.5% stay undecided.
int checkPublishedShare(std::ostream& out, std::ostream& errors, const CommandOptions& options);

// Writes the catalogue table made from options.seed to `path` (see CatalogueMaker.h).
int writeCatalogueTable(const std::string& path, std::ostream& errors,
                        const CommandOptions& options);

// Replays every solution of the table at `path` through the rules model; status 0 when each
// ends with 52 cards on the foundations.
int verifyCatalogueTable(const std::string& path, std::ostream& out, std::ostream& errors);

}  // namespace solver
