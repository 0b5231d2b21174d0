// The packaged deal catalogue: seeded random deals the solver won, graded by the board player.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "solver/CatalogueTable.h"

namespace solver {

struct CatalogueRecipe {
    std::uint32_t seed = 20160525;  // of the deals and of the board player's plays
    int perComplexity = 50;
    int plays = 100;          // board player plays per deal
    long budget = 4'000'000;  // solver positions per deal: a deal undecided within it is left out
    int threads = 1;
};

// Deals randomPatterns(seed, ...) in order, keeping those the solver wins (their moves checked
// on the rules model), each graded with gradeDeal(pattern, plays, seed) and complexityOf,
// until every complexity has perComplexity deals; those first ones, by complexity and then in
// deal order. The same recipe gives the same catalogue whatever the thread count.
// `progress` hears a line about once a second. Throws ProofError for a won answer whose moves
// do not replay (a fault of the solver).
std::vector<CatalogueEntry> makeCatalogue(const CatalogueRecipe& recipe,
                                          const std::function<void(const std::string&)>& progress);

// The comment lines the table starts with: what it is, how it was made and the grading.
std::vector<std::string> catalogueComments(const CatalogueRecipe& recipe);

}  // namespace solver
