// Writing the catalogue table, and checking one that is already written.
#include <fstream>
#include <iostream>

#include "solver/CatalogueMaker.h"
#include "solver/Commands.h"
#include "solver/DealPattern.h"
#include "solver/Proof.h"
#include "solver/StageReplay.h"

namespace solver {

// Builds a catalogue of solved deals and writes it to a table, or reads such a table back and
// replays its solutions. Both functions return an exit status and send their failures to `errors`;
// the checking one stops at the first deal that fails.
int writeCatalogueTable(const std::string& path, std::ostream& errors,
                        const CommandOptions& options) {
    CatalogueRecipe recipe;
    // A seed of 0 keeps the recipe's own.
    if (options.seed != 0)
        recipe.seed = options.seed;
    recipe.threads = options.threads;
    if (options.budgetGiven)
        recipe.budget = options.budget;
    std::vector<CatalogueEntry> catalogue;
    try {
        catalogue = makeCatalogue(
            recipe, [&errors](const std::string& line) { errors << '\r' << line << std::flush; });
    } catch (const ProofError& error) {
        errors << "\nsolver: " << error.what() << '\n';
        return 2;
    }
    errors << '\n';
    // Opened only once the catalogue is made, so a ProofError leaves an existing table untouched.
    std::ofstream table(path);
    writeCatalogue(table, catalogueComments(recipe), catalogue);
    // Flushing before the test brings out write errors still held in the buffer; a failed open
    // shows here as well.
    if (!table.flush()) {
        errors << "solver: cannot write " << path << '\n';
        return 1;
    }
    errors << catalogue.size() << " deals written to " << path << '\n';
    return 0;
}

int verifyCatalogueTable(const std::string& path, std::ostream& out, std::ostream& errors) {
    try {
        const std::vector<CatalogueEntry> catalogue = readCatalogueFile(path);
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const CatalogueEntry& entry = catalogue[i];
            const int up = replay(entry.pattern, parseSteps(entry.solution));
            // Replaying without an error is not enough: all 52 cards must end up on the
            // foundations.
            if (up != kCardCount) {
                errors << "solver: deal " << i + 1 << " ends with " << up
                       << " cards on the foundations\n";
                return 1;
            }
        }
        out << catalogue.size() << " deals, each solution ending with 52 cards up\n";
        return 0;
    } catch (const std::runtime_error& error) {
        errors << "solver: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace solver
