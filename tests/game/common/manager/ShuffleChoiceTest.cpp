// The deal choice by estimate and minimum complexity, the random shares, the lookups, the level
// prices (passed sub-levels free), the price table from the login and the win coefficient.
#include "common/manager/core/ShuffleManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "common/manager/core/DatabaseManager.h"
#include "engine/platform/KeyValueStore.h"
#include "model/Shuffle.h"
#include "support/DatabaseTest.h"

namespace {

using namespace catalogue_test;

// Returns one string per price row with its columns joined by spaces, such as "1 10 1" for level
// 1, cost 10 and minimum complexity 1. Sorting by level lets the tests compare the whole table at
// once, so a leftover row shows up as well as a wrong one.
std::vector<std::string> storedPrices() {
    return rowsAsText("SELECT level, cost, min_complexity FROM level_cost ORDER BY level");
}

// Each test sets up the two inputs of the deal choice, the stored estimate and the level's minimum
// complexity, and then asks the manager for deals. The helpers write straight to the key-value
// store and the database, so the manager must read both afresh on each call.
class ShuffleChoiceTest : public testing_support::DatabaseTest {
  protected:
    ShuffleManager* shuffles() { return ShuffleManager::getInstance(); }

    // The callback writes to a local by reference and the flag is checked right after the call, so
    // this relies on the manager reporting before it returns. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void storeCatalogue(const eng::VariantList& groups) {
        bool stored = false;
        shuffles()->updateWithShuffles(groups, [&](bool ok) { stored = ok; });
        ASSERT_TRUE(stored);
    }

    // Writes the key that holds the player's estimate directly, so a test can start from a given
    // value without playing any games.
    void setEstimate(int estimate) {
        eng::KeyValueStore::instance().setInt("estimatedLevel", estimate);
    }

    // An UPDATE changes only an existing row: for a level without a price row this does nothing.
    // The values are bound in the order of the question marks, the minimum first and the level
    // second.
    void setMinComplexity(int level, int minComplexity) {
        DatabaseManager::getInstance()->executeQuery(
            "UPDATE level_cost SET min_complexity = ? WHERE level = ?", {minComplexity, level});
    }
};

// Complexities 2, 3 and 4 are spread over their neighbours by fixed shares, while 0, 1 and 5 come
// back unchanged. For example, 3 gives 1 in a tenth of the draws, 2 in seven tenths and 3 in two
// tenths.
TEST_F(ShuffleChoiceTest, RandomisationFollowsItsShares) {
    struct Case {
        int complexity;
        std::map<int, double> shares;
    };
    const Case cases[] = {
        {2, {{1, 0.2}, {2, 0.8}}},
        {3, {{1, 0.1}, {2, 0.7}, {3, 0.2}}},
        {4, {{2, 0.1}, {3, 0.5}, {4, 0.4}}},
        {1, {{1, 1.0}}},
        {5, {{5, 1.0}}},
        {0, {{0, 1.0}}},
    };
    const int draws = 100000;
    // A fixed seed makes whatever is drawn from std::rand repeat from run to run.
    std::srand(20260101);
    for (const Case& c : cases) {
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            ++counts[shuffles()->getRandomizedComplexity(c.complexity)];
        }
        // Catches a result that is not in the table. It has to come before the loop below, because
        // counts[result] adds an entry for a missing key and would change the size.
        EXPECT_EQ(counts.size(), c.shares.size()) << c.complexity;
        for (const auto& [result, share] : c.shares) {
            // With 100000 draws a share of 0.5 has a standard deviation of about 0.0016, so a
            // tolerance of 0.01 is more than six of them.
            EXPECT_NEAR(counts[result] / double(draws), share, 0.01)
                << c.complexity << " -> " << result;
        }
    }
}

// The level's minimum is randomised first and the estimate then acts as a floor. With estimate 2
// and minimum 3, the draws are 1, 2 and 3 with shares 0.1, 0.7 and 0.2; the 1 is raised to 2,
// which gives 0.8 and 0.2. With estimate 5 and minimum 2, both possible draws lie below 5, so 5 is
// the only result.
TEST_F(ShuffleChoiceTest, TheDealIsNeverEasierThanTheEstimate) {
    struct Case {
        int estimate;
        int minComplexity;
        std::map<int, double> shares;
    };
    const Case cases[] = {
        {1, 3, {{1, 0.1}, {2, 0.7}, {3, 0.2}}},
        {2, 3, {{2, 0.8}, {3, 0.2}}},
        {5, 2, {{5, 1.0}}},
        {3, 0, {{3, 1.0}}},
    };
    // One deal per complexity keeps each draw cheap.
    eng::VariantList groups;
    // The id equals the complexity, and each complexity from 1 to 7 has a deal, so no draw in the
    // table can end without one.
    for (int complexity = 1; complexity <= 7; ++complexity) {
        groups.push_back(eng::VariantMap{
            {"complexity", complexity},
            {"patterns", eng::VariantList{eng::VariantMap{{"id", complexity},
                                                          {"pattern", dealPattern(complexity)}}}}});
    }
    storeCatalogue(groups);
    // Fewer draws than in the randomisation test, since each one fetches a deal, and hence the
    // wider tolerance: a share of 0.7 over 5000 draws has a standard deviation of about 0.0065.
    const int draws = 5000;
    std::srand(7);
    for (const Case& c : cases) {
        setEstimate(c.estimate);
        // Level 12 stands for any level that has a price row; the fetch below must name the same
        // level to see this minimum.
        setMinComplexity(12, c.minComplexity);
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            // Releases what a draw autoreleases at the end of each pass, so thousands of deals
            // don't pile up. The shuffle must not be used after the pass.
            eng::AutoreleasePool::Scope pool;
            Shuffle* shuffle = shuffles()->fetchShuffleByEstimatedComplexity(12);
            // ASSERT rather than EXPECT, because the next line dereferences the pointer.
            ASSERT_NE(shuffle, nullptr);
            ++counts[shuffle->getComplexity()];
        }
        EXPECT_EQ(counts.size(), c.shares.size()) << c.estimate << "/" << c.minComplexity;
        for (const auto& [complexity, share] : c.shares) {
            EXPECT_NEAR(counts[complexity] / double(draws), share, 0.02)
                << c.estimate << "/" << c.minComplexity << " -> " << complexity;
        }
    }
}

// A missing price row counts as minimum 0. Randomising 0 gives 0, so the estimate of 6 is the
// larger value and decides.
TEST_F(ShuffleChoiceTest, WithoutAPriceRowTheEstimateDecidesAlone) {
    DatabaseManager::getInstance()->executeQuery("DELETE FROM level_cost WHERE level = 40");
    setEstimate(6);
    EXPECT_EQ(shuffles()->minComplexityForLevel(40), 0);
    EXPECT_EQ(shuffles()->fetchShuffleByEstimatedComplexity(40)->getComplexity(), 6);
    // Once the deals of complexity 6 are gone the fetch returns null: this lookup wants the exact
    // complexity and does not try a neighbour. Callers have to handle null.
    DatabaseManager::getInstance()->executeQuery("DELETE FROM shuffle WHERE complexity = 6");
    EXPECT_EQ(shuffles()->fetchShuffleByEstimatedComplexity(40), nullptr);
    EXPECT_EQ(shuffles()->fetchShuffleByComplexity(8), nullptr);
}

// Unlike the plain fetch by estimate, this one skips unplayable deals and widens the search by
// distance from the wanted complexity. It returns null only when no playable deal is left at any
// distance.
TEST_F(ShuffleChoiceTest, APlayableDealComesFromTheNearestComplexityThatHasOne) {
    // A pattern cut to 100 characters can still be stored, but does not count as playable. This
    // gives rows that exist and must be passed over.
    const std::string shortPattern = dealPattern(0).substr(0, 100);
    struct Case {
        const char* name;
        std::vector<Deal> catalogue;
        std::vector<int> ids;  // the deals that may be chosen; empty: none
    };
    // The wanted complexity is 3 throughout. Complexities 6 and 1 are 3 and 2 away, so 1 wins; 5
    // and 1 are both 2 away, so the lower one wins. In the case with two short patterns,
    // complexities 3 and 2 hold nothing playable, and the search goes on to 6.
    const Case cases[] = {
        {"the wanted complexity", {{1, 3, dealPattern(1)}, {2, 4, dealPattern(2)}}, {1}},
        {"the nearer one", {{1, 6, dealPattern(1)}, {2, 1, dealPattern(2)}}, {2}},
        {"the lower of two as near", {{1, 5, dealPattern(1)}, {2, 1, dealPattern(2)}}, {2}},
        {"every deal of it", {{1, 4, dealPattern(1)}, {2, 4, dealPattern(2)}}, {1, 2}},
        {"an unplayable deal passed over",
         {{1, 3, shortPattern}, {2, 3, dealPattern(2)}, {3, 5, dealPattern(3)}},
         {2}},
        {"a complexity of unplayable deals passed over",
         {{1, 3, shortPattern}, {2, 2, shortPattern}, {3, 6, dealPattern(3)}},
         {3}},
        {"nothing playable", {{1, 3, shortPattern}}, {}},
    };
    setEstimate(3);
    // Without a price row for level 40 the minimum is 0 and nothing random enters the wanted
    // complexity: it is exactly the estimate of 3.
    DatabaseManager::getInstance()->executeQuery("DELETE FROM level_cost WHERE level = 40");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeCatalogue(shufflesList(c.catalogue));
        std::map<int, int> chosen;
        // Repeating the fetch shows every deal that can come up. With two equally likely deals,
        // the chance that one stays unseen in 200 draws is negligible.
        for (int i = 0; i < 200; ++i) {
            eng::AutoreleasePool::Scope pool;
            Shuffle* shuffle = shuffles()->fetchPlayableShuffleByEstimatedComplexity(40);
            // A null result is counted under 0, which no deal in the table uses as its id.
            ++chosen[shuffle != nullptr ? shuffle->getId() : 0];
        }
        std::map<int, int> expected;
        // Copies the observed counts of the permitted ids, so the comparison below fails only if
        // some other id, or null, was returned. How the draws split between permitted ids is left
        // open.
        for (int id : c.ids)
            expected[id] = chosen[id];
        // With nothing playable, all 200 draws must have returned null.
        if (c.ids.empty())
            expected[0] = 200;
        EXPECT_EQ(chosen, expected);
        // Needed because an id that was never drawn gets count 0 in both maps and would pass the
        // comparison above.
        for (int id : c.ids)
            EXPECT_GT(chosen[id], 0) << id;
    }
}

// The sample deals number their ids from 901 without gaps, so id minus 901 is the index into
// sampleDeals(). Complexity 5 belongs to 904 and 905, and each should come up in about half of the
// 6000 draws.
TEST_F(ShuffleChoiceTest, EveryDealOfAComplexityIsEquallyLikely) {
    storeCatalogue(shufflesList(sampleDeals()));
    std::map<int, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        eng::AutoreleasePool::Scope pool;
        Shuffle* shuffle = shuffles()->fetchShuffleByComplexity(5);
        ASSERT_NE(shuffle, nullptr);
        ++counts[shuffle->getId()];
        EXPECT_EQ(shuffle->getPattern(),
                  sampleDeals()[static_cast<std::size_t>(shuffle->getId() - 901)].pattern);
    }
    // The generator is seeded from the platform's random device: bounds of about six standard
    // deviations keep this check from ever failing by chance.
    EXPECT_EQ(counts.size(), 2u);
    // The expected count is 3000 with a standard deviation of about 39, so 250 is a little over
    // six of them.
    EXPECT_NEAR(counts[904], draws / 2, 250);
    EXPECT_EQ(counts[904] + counts[905], draws);
}

// Four values in 40000 draws give 10000 each with a standard deviation of about 87; the bound of
// 520 is six of them.
TEST_F(ShuffleChoiceTest, SelectRandomlyCoversARangeEvenly) {
    const std::vector<int> values = {10, 20, 30, 40};
    std::map<int, int> counts;
    for (int i = 0; i < 40000; ++i) {
        ++counts[*select_randomly(values.begin(), values.end())];
    }
    for (int value : values) {
        EXPECT_NEAR(counts[value], 10000, 520) << value;
    }
    // An empty range gives back its end iterator, so a caller must compare with the end before
    // dereferencing.
    EXPECT_EQ(select_randomly(values.end(), values.end()), values.end());
}

// All three lookups answer null when nothing matches. The sample deals match no level until 902 is
// given the range 2 to 4; then level 3 finds it and level 5, just past the end, does not.
TEST_F(ShuffleChoiceTest, LookupsByIdAndByLevelRange) {
    storeCatalogue(shufflesList(sampleDeals()));
    EXPECT_EQ(shuffles()->fetchShuffleById(903)->getComplexity(), 2);
    EXPECT_EQ(shuffles()->fetchShuffleById(1), nullptr);
    EXPECT_EQ(shuffles()->fetchShuffleByLevel(3), nullptr);
    DatabaseManager::getInstance()->executeQuery(
        "UPDATE shuffle SET level_from = 2, level_to = 4 WHERE id = 902");
    EXPECT_EQ(shuffles()->fetchShuffleByLevel(3)->getId(), 902);
    EXPECT_EQ(shuffles()->fetchShuffleByLevel(5), nullptr);
}

// A level below the current deal's index costs nothing, and from the current index on its price
// row applies. The index comes from the stored roadmap progress, so changing two keys moves the
// free range.
TEST_F(ShuffleChoiceTest, PassedSubLevelsAreFree) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // Fresh install: the current deal is index 2, so the first deal is free.
    EXPECT_EQ(shuffles()->costForLevel(1), 0);
    EXPECT_EQ(shuffles()->costForLevel(2), 12);
    EXPECT_EQ(ShuffleManager::costForCurrentLevel(), 12);
    // Point 1 with its third sub-level open: the current deal is index 8.
    store.setInt("currentLevel", 1);
    store.setInt("roadmap_1_sublevel_point_2_type", 2);
    // The index is now 8, so 7 has become free while 8 costs its full price.
    EXPECT_EQ(shuffles()->costForLevel(7), 0);
    EXPECT_EQ(shuffles()->costForLevel(8), 24);
    EXPECT_EQ(ShuffleManager::costForCurrentLevel(), 24);
    // Level 125 still has a price, whereas 126 costs 0 although it has not been passed. A cost of
    // 0 therefore does not prove that a level was passed.
    EXPECT_EQ(shuffles()->costForLevel(125), 258);
    EXPECT_EQ(shuffles()->costForLevel(126), 0);
}

// The level is the entry's position in the list, counted from 1; a "level" member is ignored, so
// the third entry is stored as 3 and not 99. A fractional cost is cut, 15.8 to 15. Only the three
// new rows remain, so the old prices are removed and not merged.
TEST_F(ShuffleChoiceTest, TheLoginsPricesReplaceThePriceTable) {
    shuffles()->updateLevelCosts(
        eng::VariantList{eng::VariantMap{{"cost", 10}, {"min_complexity", 1}},
                         eng::VariantMap{{"cost", 15.8}, {"min_complexity", 2}},
                         eng::VariantMap{{"cost", 20}, {"min_complexity", 3}, {"level", 99}}});
    EXPECT_EQ(storedPrices(), (std::vector<std::string>{"1 10 1", "2 15 2", "3 20 3"}));
}

// One bad entry rejects the whole list. Most lists begin with a good entry, so writing entries
// before all of them are checked would show up as a changed first row.
TEST_F(ShuffleChoiceTest, BadPriceListsKeepThePriceTable) {
    // Taken once for all cases: a list that got through would also make the later comparisons
    // fail.
    const std::vector<std::string> before = storedPrices();
    const eng::VariantMap good{{"cost", 10}, {"min_complexity", 1}};
    const eng::VariantList cases[] = {
        {},
        {good, eng::VariantMap{{"cost", 10}}},
        {good, eng::VariantMap{{"min_complexity", 1}}},
        {good, eng::VariantMap{{"cost", "10"}, {"min_complexity", 1}}},
        {good, eng::Variant(eng::VariantList{10, 1})},
        {good, 5},
    };
    for (const eng::VariantList& list : cases) {
        shuffles()->updateLevelCosts(list);
        EXPECT_EQ(storedPrices(), before) << list.size();
    }
    // Here the list is valid but the insert of level 2 fails, after level 1 could already be
    // written. The old table survives only if the removal and the inserts are undone together.
    failInsertsOf("level_cost", "level", 2);
    shuffles()->updateLevelCosts({good, good, good});
    EXPECT_EQ(storedPrices(), before);
}

// Without a stored value the coefficient reads as 0. The fraction is cut, not rounded: 2.7 gives 2
// and 0.9 gives 0.
TEST_F(ShuffleChoiceTest, TheWinCoefficientIsStoredEncipheredAndReadAsAWholeNumber) {
    EXPECT_EQ(shuffles()->getLevelWinCoefficient(), 0);
    struct Case {
        float stored;
        int read;
    };
    const Case cases[] = {{2.0f, 2}, {2.7f, 2}, {0.9f, 0}, {3000000.0f, 3000000}};
    for (const Case& c : cases) {
        shuffles()->updateLevelWinCoefficient(c.stored);
        EXPECT_EQ(shuffles()->getLevelWinCoefficient(), c.read) << c.stored;
    }
    // Looks at the raw text left by the last case, so 3000000 must stay last in the table. "3e+06"
    // is how a stream prints that float by default, and it must not appear in the store.
    const std::string stored = eng::KeyValueStore::instance().getString("levelWinCoefficient");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("3e+06"), std::string::npos);
}

}  // namespace
