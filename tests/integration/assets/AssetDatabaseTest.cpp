// The packaged database: the five tables with the columns the managers use, the deal catalogue
// and the price table, and queue ids that rise in insertion order.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/AssetTree.h"
#include "support/TempDir.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Owns one SQLite connection for the length of a test. Copying is ruled out because two objects
// would then close the same handle.
class Database {
  public:
    explicit Database(const std::string& path) {
        // The check is non-fatal, so a failed open is reported and the test goes on. The
        // destructor can still run, as sqlite3_close accepts a null handle.
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK) << path;
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Every row of the statement's result, NULL read as "(null)".
    Rows query(const std::string& sql) {
        Rows rows;
        sqlite3_stmt* statement = nullptr;
        // On an SQL error the statement stays null: the loop is skipped, sqlite3_finalize does
        // nothing with null, and the caller gets no rows beside the reported failure.
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db_);
        // An INSERT or DELETE does its work in the first step, which reports completion and not a
        // row, so query also serves for statements without a result.
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                // SQLite owns the text and may free it at the next step, so it is copied into a
                // string here.
                row.push_back(text == nullptr ? "(null)" : reinterpret_cast<const char*>(text));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }

    std::vector<std::string> columnsOf(const std::string& table) {
        std::vector<std::string> names;
        // Field 1 of each table_info row is the column's name, and the rows come in column order.
        // A table that does not exist gives no rows, so the caller sees an empty list.
        for (const auto& row : query("PRAGMA table_info(" + table + ")")) {
            names.push_back(row[1]);
        }
        return names;
    }

  private:
    sqlite3* db_ = nullptr;
};

std::string packagedDatabase() {
    return testing_support::assetRoot() + "assets/db.sqlite";
}

TEST(AssetDatabase, HoldsTheFiveTablesWithTheirColumns) {
    Database db(packagedDatabase());
    const std::map<std::string, std::vector<std::string>> tables = {
        {"balance_transaction", {"id", "amount", "time", "type"}},
        {"gift", {"id", "image_url", "level", "label"}},
        {"shuffle", {"id", "complexity", "pattern", "level_from", "level_to"}},
        {"level_cost", {"level", "cost", "min_complexity"}},
        {"game_statistic",
         {"id", "shuffle_id", "level", "status", "start_time", "end_time", "step_count",
          "hint_count", "undo_count", "coins_earned"}},
    };
    for (const auto& [table, columns] : tables) {
        // The lists are compared in order, so an added, missing or moved column fails as well as a
        // renamed one.
        EXPECT_EQ(db.columnsOf(table), columns) << table;
    }
    // The tables that are filled during play must be packaged empty.
    EXPECT_EQ(db.query("SELECT * FROM balance_transaction").size(), 0u);
    EXPECT_EQ(db.query("SELECT * FROM gift").size(), 0u);
    EXPECT_EQ(db.query("SELECT * FROM game_statistic").size(), 0u);
    // This reads which columns the index covers. If the index were missing, the result would be
    // empty and the comparison would fail.
    EXPECT_EQ(db.query("SELECT name FROM pragma_index_info('shuffle_complexity')"),
              Rows{{"complexity"}});
}

TEST(AssetDatabase, PricesRiseAlongTheVoyage) {
    Database db(packagedDatabase());
    const Rows rows = db.query("SELECT level, cost, min_complexity FROM level_cost ORDER BY level");
    // This has to stop the test on failure, since front() and back() below need at least one row.
    ASSERT_EQ(rows.size(), 125u);
    // These starting values also bound the first row: its cost must be at least 1 and its minimum
    // complexity at least 1.
    int lastCost = 0;
    int lastMinimum = 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With rows sorted by level, row i must be level i + 1, so a gap or a repeated level shows
        // up here.
        EXPECT_EQ(std::stoi(rows[i][0]), static_cast<int>(i) + 1);
        const int cost = std::stoi(rows[i][1]);
        const int minimum = std::stoi(rows[i][2]);
        // Costs must rise strictly, while the minimum complexity may stay level from one row to
        // the next. It runs from 1 in the first row to 4 in the last.
        EXPECT_GT(cost, lastCost) << "level " << i + 1;
        EXPECT_GE(minimum, lastMinimum) << "level " << i + 1;
        EXPECT_LE(minimum, 4);
        lastCost = cost;
        lastMinimum = minimum;
    }
    EXPECT_EQ(rows.front()[2], "1");
    EXPECT_EQ(rows.back()[2], "4");
}

// True when the pattern holds 52 value-and-suit pairs with every card once.
bool holdsEveryCardOnce(const std::string& pattern) {
    const std::string values = "A23456789TJQK";
    const std::string suits = "CDSH";
    // 52 cards of two characters each. The even length also keeps pattern[i + 1] within the string
    // below.
    if (pattern.size() != 104) {
        return false;
    }
    std::set<std::string> cards;
    for (std::size_t i = 0; i < pattern.size(); i += 2) {
        if (values.find(pattern[i]) == std::string::npos ||
            suits.find(pattern[i + 1]) == std::string::npos) {
            return false;
        }
        cards.insert(pattern.substr(i, 2));
    }
    // All pairs are valid by now, and the set drops repeats: a deal with one card twice has 52
    // pairs but only 51 entries. Since 13 values times 4 suits make 52 cards, a full set also
    // means that none is missing.
    return cards.size() == 52;
}

TEST(AssetDatabase, DealCatalogueHasDistinctValidDealsOfEveryComplexity) {
    Database db(packagedDatabase());
    const Rows rows = db.query("SELECT id, complexity, pattern, level_from, level_to FROM shuffle");
    std::map<int, int> perComplexity;
    std::set<std::string> ids;
    std::set<std::string> patterns;
    for (const auto& row : rows) {
        ++perComplexity[std::stoi(row[1])];
        ids.insert(row[0]);
        patterns.insert(row[2]);
        EXPECT_TRUE(holdsEveryCardOnce(row[2])) << row[2];
        // In the packaged catalogue no deal is tied to a range of levels.
        EXPECT_EQ(row[3], "(null)");
        EXPECT_EQ(row[4], "(null)");
    }
    for (int complexity = 1; complexity <= 7; ++complexity) {
        // Reading a missing complexity through [] adds it with a count of 0, which fails here.
        // After this loop the map holds 1 to 7 for certain, so the size check below rules out any
        // complexity outside that range.
        EXPECT_GE(perComplexity[complexity], 40) << "complexity " << complexity;
    }
    EXPECT_EQ(perComplexity.size(), 7u);
    // The sets drop repeats, so equal sizes mean that no id and no pattern occurs twice.
    EXPECT_EQ(ids.size(), rows.size());
    EXPECT_EQ(patterns.size(), rows.size());
}

TEST(AssetDatabase, QueueIdsRiseInInsertionOrderAndAreNotReused) {
    testing_support::TempDir folder;
    const std::string copy = folder.file("Quindle.db");
    // The inserts go into a copy, which leaves the packaged file as the other tests expect it. The
    // connection is declared after the folder and so is closed before the folder object is
    // destroyed.
    std::filesystem::copy_file(packagedDatabase(), copy);
    Database db(copy);
    const std::pair<std::string, std::string> queues[] = {
        {"balance_transaction",
         "INSERT INTO balance_transaction (amount, time, type) VALUES (30, 1, 'level_buy')"},
        {"gift",
         "INSERT INTO gift (image_url, level, label) VALUES ('gifts/gift_uk_3@2x.png', 7, 'x')"},
        {"game_statistic",
         "INSERT INTO game_statistic (shuffle_id, level, status) VALUES (1, 5, 'win')"},
    };
    for (const auto& [table, insert] : queues) {
        db.query(insert);
        db.query(insert);
        // The inserts name no id, so the database assigns them, starting at 1. The extra
        // parentheses keep the comma between the braces from splitting the macro's arguments.
        EXPECT_EQ(db.query("SELECT id FROM " + table + " ORDER BY rowid"), (Rows{{"1"}, {"2"}}))
            << table;
        db.query("DELETE FROM " + table);
        db.query(insert);
        // With the table emptied, a plain SQLite row id would start at 1 again. Getting 3 shows
        // that the highest id used so far is remembered, so an id that has been handed out never
        // comes to mean another entry.
        EXPECT_EQ(db.query("SELECT id FROM " + table), Rows{{"3"}}) << table;
    }
}

}  // namespace
