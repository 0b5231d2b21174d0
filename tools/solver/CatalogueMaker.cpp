// Deals are decided in batches on all threads; a batch is kept whole, and whether more are
// needed is judged between batches, so the result does not depend on timing.
#include "solver/CatalogueMaker.h"

#include <array>
#include <optional>
#include <sstream>

#include "solver/Grader.h"
#include "solver/ParallelRunner.h"
#include "solver/Proof.h"
#include "solver/RandomDeals.h"

namespace solver {
namespace {

// Turns a recipe into graded, solvable deals and the comment lines that describe them. Each round
// proves a batch of seeded patterns in worker threads, which fill one slot per deal; the calling
// code then goes through the slots in deal order, counts each won deal under its complexity and
// keeps it while that complexity has room. The lists are joined by complexity once the scarcest
// one is full.
constexpr int kBatch = 240;

// One deal's slot in a batch. When the deal is lost or undecided, both entry and fault stay empty
// and the deal is passed over.
struct Candidate {
    std::string pattern;
    std::optional<CatalogueEntry> entry;  // set when won
    std::string fault;                    // a won answer that did not replay
};

bool isFull(const std::array<int, kComplexities>& counts, int perComplexity) {
    for (int count : counts) {
        if (count < perComplexity)
            return false;
    }
    return true;
}

std::string countsText(const std::array<int, kComplexities>& counts) {
    std::ostringstream text;
    for (int c = 0; c < kComplexities; ++c) {
        text << (c == 0 ? "" : " ") << counts[c];
    }
    return text.str();
}

}  // namespace

std::vector<CatalogueEntry> makeCatalogue(const CatalogueRecipe& recipe,
                                          const std::function<void(const std::string&)>& progress) {
    std::array<int, kComplexities> counts{};
    std::array<std::vector<CatalogueEntry>, kComplexities> kept;
    int dealt = 0;
    while (!isFull(counts, recipe.perComplexity)) {
        // The list is asked for from the first deal again, longer by one batch, and only its tail
        // is used: with dealt at 240 it has 480 patterns and the batch takes 240 to 479. This
        // relies on a longer list starting with the same deals.
        const std::vector<std::string> patterns = randomPatterns(recipe.seed, dealt + kBatch);
        std::vector<Candidate> batch(kBatch);
        runInParallel(
            kBatch, recipe.threads, recipe.budget,
            [&](int index, Solver& solver) {
                Candidate& candidate = batch[index];
                candidate.pattern = patterns[dealt + index];
                Proof proof;
                try {
                    proof = prove(candidate.pattern, solver);
                } catch (const ProofError& error) {
                    // Kept in the slot instead of leaving the worker, so that the fault thrown
                    // below is the first in deal order, whichever thread finished first.
                    candidate.fault = error.what();
                    return;
                }
                if (proof.outcome != Outcome::Won)
                    return;
                const Grade grade = gradeDeal(candidate.pattern, recipe.plays, recipe.seed);
                candidate.entry =
                    CatalogueEntry{candidate.pattern, complexityOf(grade), textOf(proof.steps)};
            },
            [&](int done) {
                progress("deals " + std::to_string(dealt + done) + ", kept by complexity " +
                         countsText(counts));
            });
        for (const Candidate& candidate : batch) {
            if (!candidate.fault.empty())
                throw ProofError(candidate.fault);
            if (!candidate.entry)
                continue;
            // Complexities run from 1 to 7, the arrays from 0 to 6.
            const int c = candidate.entry->complexity - 1;
            // The count rises even when the deal is not kept. With perComplexity 50, the 51st deal
            // compares 50 < 50 and is dropped, yet the progress line then shows 51.
            if (counts[c]++ < recipe.perComplexity)
                kept[c].push_back(*candidate.entry);
        }
        dealt += kBatch;
    }
    std::vector<CatalogueEntry> catalogue;
    for (const std::vector<CatalogueEntry>& entries : kept) {
        catalogue.insert(catalogue.end(), entries.begin(), entries.end());
    }
    return catalogue;
}

std::vector<std::string> catalogueComments(const CatalogueRecipe& recipe) {
    std::ostringstream floors;
    for (int c = 1; c <= 5; ++c) {
        // The cast truncates, so adding 0.5 rounds to the nearest percent.
        floors << c << ": " << static_cast<int>(kShareFloors[c - 1] * 100 + 0.5) << "%, ";
    }
    return {
        "The packaged deal catalogue: deals the solver won, their moves checked on the game's",
        "rules model, graded by the share of " + std::to_string(recipe.plays) +
            " board player plays each wins (the first in the",
        "player's own order, the others with random tie-breaks).",
        "Made by: solver --catalogue <this file> --seed " + std::to_string(recipe.seed) +
            " --budget " + std::to_string(recipe.budget),
        "Complexity by the least share won: " + floors.str() + "6: any win, 7: none;",
        "complexity 1 also needs the first-choice play to win.",
        "Each line: pattern complexity moves (D R W>Tn W>Fn Tn:k>Tm Tn>Fm Fn>Tm).",
    };
}

}  // namespace solver
