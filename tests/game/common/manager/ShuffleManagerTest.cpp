// The deal catalogue: its download against the loopback backend, the replacement in one
// transaction, the deal choice by estimate and minimum complexity, and the level prices.
#include "common/manager/core/ShuffleManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "model/DatabaseResult.h"
#include "model/DatabaseRow.h"
#include "model/Shuffle.h"
#include "support/BackendDatabaseTest.h"

namespace {

using testing_support::Reply;

const char* const kCards[] = {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC", "JC",
                              "QC", "KC", "AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D",
                              "TD", "JD", "QD", "KD", "AS", "2S", "3S", "4S", "5S", "6S", "7S",
                              "8S", "9S", "TS", "JS", "QS", "KS", "AH", "2H", "3H", "4H", "5H",
                              "6H", "7H", "8H", "9H", "TH", "JH", "QH", "KH"};

// A distinct 104-character deal pattern for each k from 0 to 51.
std::string dealPattern(int k) {
    std::string pattern;
    for (int i = 0; i < 52; ++i) {
        pattern += kCards[(i + k) % 52];
    }
    return pattern;
}

struct Deal {
    int id;
    int complexity;
    std::string pattern;
};

// The "shuffles" array of a catalogue reply, grouping the deals by complexity in order.
std::string shufflesJson(const std::vector<Deal>& deals) {
    std::string json = "[";
    int group = -1;
    for (const Deal& deal : deals) {
        if (deal.complexity != group) {
            json += group == -1 ? "" : "]},";
            json += string_format("{\"complexity\":%d,\"patterns\":[", deal.complexity);
            group = deal.complexity;
        } else {
            json += ",";
        }
        json += string_format("{\"pattern\":\"%s\",\"id\":%d}", deal.pattern.c_str(), deal.id);
    }
    return json + (group == -1 ? "]" : "]}]");
}

std::string catalogueReply(const std::vector<Deal>& deals) {
    return "{\"status\":\"OK\",\"shuffles\":" + shufflesJson(deals) + "}";
}

const std::vector<Deal> kDownloaded = {
    {901, 1, dealPattern(1)}, {902, 1, dealPattern(2)}, {903, 2, dealPattern(3)},
    {904, 5, dealPattern(4)}, {905, 5, dealPattern(5)},
};

// "id complexity pattern" of every stored deal, in storage order.
std::vector<std::string> storedCatalogue() {
    std::vector<std::string> rows;
    DatabaseResult* result = DatabaseManager::getInstance()->executeQuery(
        "SELECT id, complexity, pattern FROM shuffle ORDER BY rowid");
    for (DatabaseRow* row : result->getRows()) {
        rows.push_back(string_format("%s %s %s", row->stringForColumn("id"),
                                     row->stringForColumn("complexity"),
                                     row->stringForColumn("pattern")));
    }
    return rows;
}

std::vector<std::string> catalogueOf(const std::vector<Deal>& deals) {
    std::vector<std::string> rows;
    for (const Deal& deal : deals) {
        rows.push_back(string_format("%d %d %s", deal.id, deal.complexity, deal.pattern.c_str()));
    }
    return rows;
}

class ShuffleManagerTest : public testing_support::BackendDatabaseTest {
  protected:
    ShuffleManager* shuffles() { return ShuffleManager::getInstance(); }

    void download() {
        shuffles()->updateFromRemote(recordOutcome());
        ASSERT_TRUE(waitForOutcome());
    }

    void setEstimate(int estimate) {
        eng::KeyValueStore::instance().setInt("estimatedLevel", estimate);
    }

    void setMinComplexity(int level, int minComplexity) {
        DatabaseManager::getInstance()->executeQuery(
            "UPDATE level_cost SET min_complexity = ? WHERE level = ?", {minComplexity, level});
    }

    // Makes inserting the deal with this id into `table` fail, as a full disk would.
    void failInsertsOf(const char* table, const char* column, int value) {
        const std::string sql = string_format(
            "CREATE TRIGGER fail_midway BEFORE INSERT ON %s WHEN NEW.%s = %d "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
            table, column, value);
        DatabaseManager::getInstance()->executeQuery(sql.c_str());
    }
};

TEST_F(ShuffleManagerTest, AGoodDownloadReplacesTheCatalogue) {
    backend.on("GET", "/shuffles_per_complexity", Reply::json(200, catalogueReply(kDownloaded)));
    ASSERT_GT(rowCount("shuffle"), 0);
    download();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(storedCatalogue(), catalogueOf(kDownloaded));

    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/shuffles_per_complexity");
    EXPECT_EQ(requests[0].query, "");
    EXPECT_EQ(requests[0].body, "");
}

TEST_F(ShuffleManagerTest, GroupsWithoutPatternsEmptyTheCatalogue) {
    backend.on("GET", "/shuffles_per_complexity",
               Reply::json(200,
                           "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                           "\"patterns\":[]},{\"complexity\":2,\"patterns\":[]}]}"));
    download();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(rowCount("shuffle"), 0);
}

TEST_F(ShuffleManagerTest, AnyBadReplyKeepsTheCatalogue) {
    const std::string shuffles = shufflesJson(kDownloaded);
    const std::string pattern = dealPattern(0);
    struct Case {
        const char* what;
        Reply reply;
    };
    const std::vector<Case> cases = {
        {"server error", Reply::json(500, catalogueReply(kDownloaded))},
        {"not found", Reply::json(404, "")},
        {"not JSON", Reply::text(200, "OK")},
        {"truncated JSON", Reply::json(200, catalogueReply(kDownloaded).substr(0, 100))},
        {"an array", Reply::json(200, "[" + catalogueReply(kDownloaded) + "]")},
        {"a number", Reply::json(200, "7")},
        {"no status", Reply::json(200, "{\"shuffles\":" + shuffles + "}")},
        {"status FAIL", Reply::json(200, "{\"status\":\"FAIL\",\"shuffles\":" + shuffles + "}")},
        {"status not text", Reply::json(200, "{\"status\":1,\"shuffles\":" + shuffles + "}")},
        {"no shuffles", Reply::json(200, "{\"status\":\"OK\"}")},
        {"empty shuffles", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[]}")},
        {"shuffles an object", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":{}}")},
        {"group not an object", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[1]}")},
        {"no complexity", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[{\"patterns\":[]}]}")},
        {"complexity text",
         Reply::json(200,
                     "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":\"1\",\"patterns\":[]}]}")},
        {"no patterns", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1}]}")},
        {"patterns an object",
         Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,\"patterns\":{}}]}")},
        {"entry not an object",
         Reply::json(200,
                     "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,\"patterns\":[\"x\"]}]}")},
        {"no pattern", Reply::json(200,
                                   "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                                   "\"patterns\":[{\"id\":1}]}]}")},
        {"pattern a number", Reply::json(200,
                                         "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                                         "\"patterns\":[{\"id\":1,\"pattern\":5}]}]}")},
        {"no id", Reply::json(200,
                              "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                              "\"patterns\":[{\"pattern\":\"" +
                                  pattern + "\"}]}]}")},
        {"id text", Reply::json(200,
                                "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                                "\"patterns\":[{\"id\":\"1\",\"pattern\":\"" +
                                    pattern + "\"}]}]}")},
        {"id beyond int", Reply::json(200,
                                      "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                                      "\"patterns\":[{\"id\":1e12,\"pattern\":\"" +
                                          pattern + "\"}]}]}")},
        {"a good group, then a bad one",
         Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[" +
                              shuffles.substr(1, shuffles.size() - 2) +
                              ",{\"complexity\":6,\"patterns\":null}]}")},
        {"dropped connection", Reply::dropConnection()},
        {"never answers", Reply::neverAnswer()},
    };
    eng::HttpClient::instance().setTimeoutForRead(0.5);
    const std::vector<std::string> before = storedCatalogue();
    for (const Case& c : cases) {
        backend.on("GET", "/shuffles_per_complexity", c.reply);
        download();
        EXPECT_EQ(outcome, false) << c.what;
        EXPECT_EQ(storedCatalogue(), before) << c.what;
    }
}

TEST_F(ShuffleManagerTest, ARefusedConnectionKeepsTheCatalogue) {
    const std::vector<std::string> before = storedCatalogue();
    backend.stop();
    download();
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(storedCatalogue(), before);
}

TEST_F(ShuffleManagerTest, AReplacementThatFailsMidwayKeepsTheOldCatalogue) {
    const std::vector<std::string> before = storedCatalogue();
    failInsertsOf("shuffle", "id", 903);
    backend.on("GET", "/shuffles_per_complexity", Reply::json(200, catalogueReply(kDownloaded)));
    download();
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(storedCatalogue(), before);
}

// A process that dies halfway through writing the new catalogue leaves the old one whole.
int crashHere(sqlite3* db, char**, const sqlite3_api_routines*) {
    return sqlite3_create_function(
        db, "crash_here", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context*, int, sqlite3_value**) { _exit(3); }, nullptr, nullptr);
}

TEST_F(ShuffleManagerTest, ACrashMidwayThroughTheReplacementKeepsTheOldCatalogue) {
    const std::vector<std::string> before = storedCatalogue();
    ASSERT_EQ(before.size(), 350u);
    backend.stop();                      // no server thread crosses the fork
    DatabaseManager::destroyInstance();  // nor any connection
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(crashHere));
            DatabaseManager* db = DatabaseManager::getInstance();
            // A small page cache spills the half-written table into the file before the crash.
            db->executeQuery("PRAGMA cache_size = 2");
            db->executeQuery(
                "CREATE TRIGGER crash_midway BEFORE INSERT ON shuffle WHEN NEW.id = 904 "
                "BEGIN SELECT crash_here(); END");
            shuffles()->updateWithShuffles(
                eng::VariantList{eng::VariantMap{
                    {"complexity", 1},
                    {"patterns", eng::VariantList{eng::VariantMap{{"id", 901}, {"pattern", "x"}},
                                                  eng::VariantMap{{"id", 904}, {"pattern", "y"}}}},
                }},
                nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    relaunch();
    EXPECT_EQ(storedCatalogue(), before);
}

TEST_F(ShuffleManagerTest, RandomisationFollowsItsShares) {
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
    std::srand(20260101);
    for (const Case& c : cases) {
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            ++counts[shuffles()->getRandomizedComplexity(c.complexity)];
        }
        EXPECT_EQ(counts.size(), c.shares.size()) << c.complexity;
        for (const auto& [result, share] : c.shares) {
            EXPECT_NEAR(counts[result] / double(draws), share, 0.01)
                << c.complexity << " -> " << result;
        }
    }
}

TEST_F(ShuffleManagerTest, TheDealIsNeverEasierThanTheEstimate) {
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
    for (int complexity = 1; complexity <= 7; ++complexity) {
        groups.push_back(eng::VariantMap{
            {"complexity", complexity},
            {"patterns", eng::VariantList{eng::VariantMap{{"id", complexity},
                                                          {"pattern", dealPattern(complexity)}}}}});
    }
    shuffles()->updateWithShuffles(groups, recordOutcome());
    ASSERT_EQ(outcome, true);
    const int draws = 5000;
    std::srand(7);
    for (const Case& c : cases) {
        setEstimate(c.estimate);
        setMinComplexity(12, c.minComplexity);
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            eng::AutoreleasePool::Scope pool;
            Shuffle* shuffle = shuffles()->fetchShuffleByEstimatedComplexity(12);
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

TEST_F(ShuffleManagerTest, WithoutAPriceRowTheEstimateDecidesAlone) {
    DatabaseManager::getInstance()->executeQuery("DELETE FROM level_cost WHERE level = 40");
    setEstimate(6);
    EXPECT_EQ(shuffles()->minComplexityForLevel(40), 0);
    EXPECT_EQ(shuffles()->fetchShuffleByEstimatedComplexity(40)->getComplexity(), 6);
    DatabaseManager::getInstance()->executeQuery("DELETE FROM shuffle WHERE complexity = 6");
    EXPECT_EQ(shuffles()->fetchShuffleByEstimatedComplexity(40), nullptr);
    EXPECT_EQ(shuffles()->fetchShuffleByComplexity(8), nullptr);
}

TEST_F(ShuffleManagerTest, EveryDealOfAComplexityIsEquallyLikely) {
    backend.on("GET", "/shuffles_per_complexity", Reply::json(200, catalogueReply(kDownloaded)));
    download();
    std::map<int, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        eng::AutoreleasePool::Scope pool;
        Shuffle* shuffle = shuffles()->fetchShuffleByComplexity(5);
        ASSERT_NE(shuffle, nullptr);
        ++counts[shuffle->getId()];
        EXPECT_EQ(shuffle->getPattern(),
                  kDownloaded[static_cast<std::size_t>(shuffle->getId() - 901)].pattern);
    }
    // The generator is seeded from the platform's random device: bounds of about six standard
    // deviations keep this check from ever failing by chance.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[904], draws / 2, 250);
    EXPECT_EQ(counts[904] + counts[905], draws);
}

TEST_F(ShuffleManagerTest, SelectRandomlyCoversARangeEvenly) {
    const std::vector<int> values = {10, 20, 30, 40};
    std::map<int, int> counts;
    for (int i = 0; i < 40000; ++i) {
        ++counts[*select_randomly(values.begin(), values.end())];
    }
    for (int value : values) {
        EXPECT_NEAR(counts[value], 10000, 520) << value;
    }
    EXPECT_EQ(select_randomly(values.end(), values.end()), values.end());
}

TEST_F(ShuffleManagerTest, LookupsByIdAndByLevelRange) {
    backend.on("GET", "/shuffles_per_complexity", Reply::json(200, catalogueReply(kDownloaded)));
    download();
    EXPECT_EQ(shuffles()->fetchShuffleById(903)->getComplexity(), 2);
    EXPECT_EQ(shuffles()->fetchShuffleById(1), nullptr);
    EXPECT_EQ(shuffles()->fetchShuffleByLevel(3), nullptr);
    DatabaseManager::getInstance()->executeQuery(
        "UPDATE shuffle SET level_from = 2, level_to = 4 WHERE id = 902");
    EXPECT_EQ(shuffles()->fetchShuffleByLevel(3)->getId(), 902);
    EXPECT_EQ(shuffles()->fetchShuffleByLevel(5), nullptr);
}

TEST_F(ShuffleManagerTest, PassedSubLevelsAreFree) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // Fresh install: the current deal is index 2, so the first deal is free.
    EXPECT_EQ(shuffles()->costForLevel(1), 0);
    EXPECT_EQ(shuffles()->costForLevel(2), 12);
    EXPECT_EQ(ShuffleManager::costForCurrentLevel(), 12);
    // Point 1 with its third sub-level open: the current deal is index 8.
    store.setInt("currentLevel", 1);
    store.setInt("roadmap_1_sublevel_point_2_type", 2);
    EXPECT_EQ(shuffles()->costForLevel(7), 0);
    EXPECT_EQ(shuffles()->costForLevel(8), 24);
    EXPECT_EQ(ShuffleManager::costForCurrentLevel(), 24);
    EXPECT_EQ(shuffles()->costForLevel(125), 258);
    EXPECT_EQ(shuffles()->costForLevel(126), 0);
}

std::vector<std::string> storedPrices() {
    std::vector<std::string> rows;
    DatabaseResult* result = DatabaseManager::getInstance()->executeQuery(
        "SELECT level, cost, min_complexity FROM level_cost ORDER BY level");
    for (DatabaseRow* row : result->getRows()) {
        rows.push_back(string_format("%s %s %s", row->stringForColumn("level"),
                                     row->stringForColumn("cost"),
                                     row->stringForColumn("min_complexity")));
    }
    return rows;
}

TEST_F(ShuffleManagerTest, TheLoginsPricesReplaceThePriceTable) {
    shuffles()->updateLevelCosts(
        eng::VariantList{eng::VariantMap{{"cost", 10}, {"min_complexity", 1}},
                         eng::VariantMap{{"cost", 15.8}, {"min_complexity", 2}},
                         eng::VariantMap{{"cost", 20}, {"min_complexity", 3}, {"level", 99}}});
    EXPECT_EQ(storedPrices(), (std::vector<std::string>{"1 10 1", "2 15 2", "3 20 3"}));
}

TEST_F(ShuffleManagerTest, BadPriceListsKeepThePriceTable) {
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
    failInsertsOf("level_cost", "level", 2);
    shuffles()->updateLevelCosts({good, good, good});
    EXPECT_EQ(storedPrices(), before);
}

TEST_F(ShuffleManagerTest, TheWinCoefficientIsStoredEncipheredAndReadAsAWholeNumber) {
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
    const std::string stored = eng::KeyValueStore::instance().getString("levelWinCoefficient");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("3e+06"), std::string::npos);
}

}  // namespace
