// The packaged catalogue table and the database the build makes from it: deals proven won, at
// least 50 of each complexity, complexities that measure the board player's wins, and every
// solution ending with 52 cards on the foundations of the rules model.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "solver/CatalogueTable.h"
#include "solver/Grader.h"
#include "solver/Proof.h"
#include "solver/StageReplay.h"
#include "support/AssetTree.h"
#include "support/DatabaseTest.h"

namespace {

using solver::CatalogueEntry;

constexpr int kLeastPerComplexity = 50;
// A step through the whole table, not a count per complexity. At the least size the table may
// have, 7 × 50 = 350 deals, it gives 35 proofs.
constexpr int kReprovedEvery = 10;
constexpr int kGradedPerComplexity = 5;
constexpr int kGradingPlays = 100;  // as the table was graded
// The grading test expects exactly the table's complexity, so this seed and the number of plays
// must match those used for the table. Other values can move a deal near a limit into another
// complexity.
constexpr std::uint32_t kGradingSeed = 20160525;

// The file is read on the first call and shared by the tests in this process, so pointers to its
// entries stay valid. If reading throws, the calling test fails and the next call tries again.
const std::vector<CatalogueEntry>& table() {
    static const std::vector<CatalogueEntry> entries = solver::readCatalogueFile(GAME_DEAL_TABLE);
    return entries;
}

TEST(CatalogueTable, HoldsEnoughDistinctDealsOfEveryComplexity) {
    std::map<int, int> perComplexity;
    std::set<std::string> patterns;
    // Starting at 1 also rejects a first entry with a complexity below 1.
    int last = 1;
    for (const CatalogueEntry& entry : table()) {
        ++perComplexity[entry.complexity];
        patterns.insert(entry.pattern);
        EXPECT_GE(entry.complexity, last) << "ordered by complexity";
        last = entry.complexity;
    }
    // The set drops repeats, so equal sizes mean that no pattern occurs twice.
    EXPECT_EQ(patterns.size(), table().size());
    // A complexity without deals has no key in the map, so the loop below could not notice it.
    // This count does.
    ASSERT_EQ(perComplexity.size(), 7u);
    for (const auto& [complexity, count] : perComplexity)
        EXPECT_GE(count, kLeastPerComplexity) << "complexity " << complexity;
}

TEST(CatalogueTable, EverySolutionEndsWithAllCardsUpOnTheRulesModel) {
    for (const CatalogueEntry& entry : table()) {
        EXPECT_EQ(solver::replay(entry.pattern, solver::parseSteps(entry.solution)), 52)
            << entry.pattern;
    }
}

TEST(CatalogueTable, ASampleIsProvenWonAgain) {
    // One solver serves the whole sample, so its answers must not depend on the deals it solved
    // before.
    solver::Solver solver;
    for (std::size_t i = 0; i < table().size(); i += kReprovedEvery) {
        const solver::Proof proof = solver::prove(table()[i].pattern, solver);
        EXPECT_EQ(proof.outcome, solver::Outcome::Won) << table()[i].pattern;
        // This compares the moves themselves, not just the win. A change to the solver's search
        // order can fail here while every deal is still won, and the table then has to be written
        // anew.
        EXPECT_EQ(solver::textOf(proof.steps), table()[i].solution)
            << "the table is what the solver command writes";
    }
}

TEST(CatalogueTable, TheBoardPlayerWinsLessOftenFromComplexityOneToSeven) {
    std::map<int, std::vector<const CatalogueEntry*>> byComplexity;
    for (const CatalogueEntry& entry : table())
        byComplexity[entry.complexity].push_back(&entry);
    // A share of wins is at most 1, so 2 lets the first complexity pass the comparison.
    double previous = 2;
    for (const auto& [complexity, entries] : byComplexity) {
        SCOPED_TRACE("complexity " + std::to_string(complexity));
        double shares = 0;
        for (int i = 0; i < kGradedPerComplexity; ++i) {
            // Multiplying before dividing spreads the picks over the whole group: 53 entries give
            // indexes 0, 10, 21, 31 and 42.
            const CatalogueEntry& entry = *entries[entries.size() * i / kGradedPerComplexity];
            const solver::Grade grade =
                solver::gradeDeal(entry.pattern, kGradingPlays, kGradingSeed);
            EXPECT_EQ(solver::complexityOf(grade), complexity) << entry.pattern;
            shares += grade.share();
        }
        // The map runs in ascending complexity, and the mean share must fall strictly, so equal
        // means fail as well.
        EXPECT_LT(shares / kGradedPerComplexity, previous);
        previous = shares / kGradedPerComplexity;
    }
}

TEST(CatalogueTable, RefusesDamagedLines) {
    const std::string pattern = table().front().pattern;
    const std::pair<std::string, std::string> cases[] = {
        {pattern.substr(2) + " 1 D", "line 2: a deal pattern has 104 characters"},
        {pattern + " 8 D", "line 2: the complexity \"8\" is not 1 to 7"},
        {pattern + " one D", "line 2: the complexity \"one\" is not 1 to 7"},
        {pattern + " 3", "line 2: the solution is missing"},
        {pattern + " 3 D W>T9", "line 2: \"W>T9\" is not a move"},
    };
    for (const auto& [line, message] : cases) {
        std::istringstream text("# a comment\n" + line + "\n");
        try {
            solver::readCatalogue(text, "table");
            ADD_FAILURE() << "accepted " << line;
        } catch (const solver::CatalogueError& error) {
            EXPECT_NE(std::string(error.what()).find("table " + message), std::string::npos)
                << error.what();
        }
    }
}

class PackagedCatalogueTest : public testing_support::DatabaseTest {};

// Ids are the table's positions from 1. Sorting by rowid and not by id also checks the order in
// which the rows were stored.
TEST_F(PackagedCatalogueTest, TheDatabaseHoldsTheTablesDealsInOrder) {
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < table().size(); ++i) {
        expected.push_back(std::to_string(i + 1) + " " + std::to_string(table()[i].complexity) +
                           " " + table()[i].pattern);
    }
    EXPECT_EQ(
        testing_support::rowsAsText("SELECT id, complexity, pattern FROM shuffle ORDER BY rowid"),
        expected);
}

}  // namespace
