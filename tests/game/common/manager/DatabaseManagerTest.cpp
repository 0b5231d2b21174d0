// The database layer: preparing the file across launches, queries as text, failures and their
// codes, bound parameters, transactions and the delete of a list of ids.
#include "common/manager/core/DatabaseManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "model/DatabaseResult.h"
#include "model/DatabaseRow.h"
#include "support/DatabaseTest.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Exercises the database layer against real SQLite files in a writable folder, from the first copy
// of the packaged database to transactions. The manager is created, and the file checked and
// opened, on the first `db()` call after a relaunch, so tests damage files or start capturing logs
// before that call. What survives a relaunch is the database file and the version number, which
// lives separately in the settings store. The helpers turn results into plain strings so that
// whole columns can be compared at once.
std::vector<std::string> texts(const std::vector<const char*>& pointers) {
    return std::vector<std::string>(pointers.begin(), pointers.end());
}

// The `column` of every row, in order.
std::vector<std::string> column(DatabaseResult* result, const char* name) {
    // The texts are copied out of the rows. `name` must be a column of the result, because a
    // missing one reads as a null pointer, which a string cannot be built from; a NULL value is
    // fine and gives empty text.
    std::vector<std::string> values;
    for (DatabaseRow* row : result->getRows()) {
        values.emplace_back(row->stringForColumn(name));
    }
    return values;
}

// Reads the mark from the settings store, not from the database file, so the two can get out of
// step; several tests rely on that.
int databaseVersion() {
    return eng::KeyValueStore::instance().getInt("db_version");
}

class DatabaseManagerTest : public testing_support::DatabaseTest {
  protected:
    // Fetches the instance anew each time, because a relaunch replaces it and a kept pointer would
    // dangle. The first call also prepares and opens the file.
    DatabaseManager* db() { return DatabaseManager::getInstance(); }

    // Does not check the insert's result; callers see success or failure through `giftLabels()` or
    // the row count.
    void queueGift(const char* label) {
        db()->executeQuery("INSERT INTO gift (image_url, level, label) VALUES (?, ?, ?)",
                           {"gifts/gift_uk_3@2x.png", 7, label});
    }

    std::vector<std::string> giftLabels() {
        // Ordering by id gives the order of insertion, which the tests compare against.
        return column(db()->executeQuery("SELECT label FROM gift ORDER BY id"), "label");
    }
};

TEST_F(DatabaseManagerTest, FirstLaunchCopiesThePackagedDatabaseAndMarksItsVersion) {
    LogCapture log;
    // Must come before the first `db()` call, which creates the file.
    ASSERT_FALSE(std::filesystem::exists(databasePath()));
    EXPECT_TRUE(db()->isOpen());
    EXPECT_TRUE(std::filesystem::exists(databasePath()));
    EXPECT_EQ(databaseVersion(), 1);
    // An empty new database would have no such rows; the 125 prices show that the packaged file
    // was copied.
    EXPECT_EQ(rowCount("level_cost"), 125);
    EXPECT_TRUE(log.contains("db : open successed"));
    EXPECT_FALSE(db()->hadError());
    EXPECT_EQ(db()->lastErrorMessage(), nullptr);
}

// A fresh install's copy keeps what its first run queued, on the second launch and after.
TEST_F(DatabaseManagerTest, QueuedRowsSurviveTheNextLaunches) {
    queueGift("Teapot");
    relaunch();
    // This row is added in the second launch. Copying the packaged file again at either relaunch
    // would lose one or both labels.
    queueGift("Umbrella");
    EXPECT_EQ(giftLabels(), (std::vector<std::string>{"Teapot", "Umbrella"}));
    relaunch();
    EXPECT_EQ(giftLabels(), (std::vector<std::string>{"Teapot", "Umbrella"}));
    EXPECT_EQ(databaseVersion(), 1);
}

// A settings store that had to start empty forgets "db_version"; the database it names is
// intact, and its queues are kept.
TEST_F(DatabaseManagerTest, AnIntactDatabaseIsKeptWhenItsVersionIsForgotten) {
    queueGift("Teapot");
    eng::KeyValueStore::instance().deleteKey("db_version");
    // Flushed so that the next launch finds the key gone in storage, not just in memory.
    eng::KeyValueStore::instance().flush();
    relaunch();
    EXPECT_EQ(giftLabels(), std::vector<std::string>{"Teapot"});
    // The kept file is marked with its version again, so the next launch starts from a normal
    // state.
    EXPECT_EQ(databaseVersion(), 1);
    EXPECT_FALSE(std::filesystem::exists(databasePath() + ".corrupt"));
}

// What a damaged or foreign file does to the database bytes of the packaged copy.
struct Damage {
    const char* name;
    // Builds the replacement file. It gets the packaged bytes at run time, since they are known
    // only after the first launch; entries that make a file from scratch ignore them.
    std::function<std::string(const std::string& packaged)> bytes;
    bool versioned;  // "db_version" still 1, as the file's first launch stored it
};

// Makes a well-formed SQLite file with just the given tables and returns its bytes. Such a file
// opens without error, so only a look at its schema can tell that it is not the game's.
std::string createdDatabase(const char* schema) {
    const std::string path = eng::Files::instance().writablePath() + "made.db";
    sqlite3* made = nullptr;
    sqlite3_open(path.c_str(), &made);
    sqlite3_exec(made, schema, nullptr, nullptr, nullptr);
    // Closed before reading, so that the bytes are complete and the file can be removed.
    sqlite3_close(made);
    const std::vector<std::uint8_t> bytes = eng::Files::instance().readBytes(path);
    std::filesystem::remove(path);
    return std::string(bytes.begin(), bytes.end());
}

// The entries go from bytes that are no database at all to valid databases with the wrong schema.
// The last has no stored version either, so the check cannot depend on that number being there.
const Damage kDamages[] = {
    {"garbage", [](const std::string&) { return std::string(50000, 'x'); }, true},
    {"truncated", [](const std::string& db) { return db.substr(0, db.size() / 3); }, true},
    {"zero length", [](const std::string&) { return std::string(); }, true},
    {"smashed header",
     [](const std::string& db) { return std::string(100, '\xff') + db.substr(100); }, true},
    {"smashed page",
     [](const std::string& db) {
         std::string damaged = db;
         const std::size_t page = 4096;
         // Overwrites bytes 8192 to 12287 and leaves the header and the first two 4096-byte blocks
         // as they were. The start of the file still looks right, so checking the header alone
         // would miss this.
         damaged.replace(2 * page, page, std::string(page, '\x5a'));
         return damaged;
     },
     true},
    {"without the game's tables",
     [](const std::string&) { return createdDatabase("CREATE TABLE other (a INTEGER)"); }, true},
    {"a column missing",
     [](const std::string&) {
         // All five table names are present, but `level_cost` has no `min_complexity`. Comparing
         // table names alone would accept this file.
         return createdDatabase(
             "CREATE TABLE balance_transaction (id INTEGER, amount INTEGER, time INTEGER, "
             "type TEXT); CREATE TABLE gift (id INTEGER, image_url TEXT, level INTEGER, label "
             "TEXT); CREATE TABLE shuffle (id INTEGER, complexity INTEGER, pattern TEXT, "
             "level_from INTEGER, level_to INTEGER); CREATE TABLE level_cost (level INTEGER, "
             "cost INTEGER); CREATE TABLE game_statistic (id INTEGER, shuffle_id INTEGER, level "
             "INTEGER, status TEXT, start_time INTEGER, end_time INTEGER, step_count INTEGER, "
             "hint_count INTEGER, undo_count INTEGER, coins_earned INTEGER)");
     },
     true},
    {"unversioned and without the game's tables",
     [](const std::string&) { return createdDatabase("CREATE TABLE gift (id INTEGER)"); }, false},
};

// A failed ASSERT here ends only this helper; the failure is recorded and the calling test goes
// on.
void writeFile(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(eng::Files::instance().writeBytes(
        path, std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

std::string readFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = eng::Files::instance().readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Each launch after the damage would otherwise find no deal and no price for ever.
TEST_F(DatabaseManagerTest, AnUnusableFileIsSetAsideAndAFreshCopyTakesItsPlace) {
    // Run for its effect: it puts the packaged copy on disk, where the next line reads it.
    db();
    const std::string packaged = readFile(databasePath());
    // The smashed page covers the third block of 4096 bytes, so the file has to be longer than
    // three of them.
    ASSERT_GT(packaged.size(), 3 * 4096u);
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // The manager goes first, so that no open connection sees its file replaced underneath it.
        DatabaseManager::destroyInstance();
        const std::string bytes = damage.bytes(packaged);
        writeFile(databasePath(), bytes);
        // A journal left beside the old file does not belong to the fresh copy, and SQLite could
        // try to apply it there. It has to go along with the damaged file.
        writeFile(databasePath() + "-journal", "");
        if (!damage.versioned) {
            eng::KeyValueStore::instance().deleteKey("db_version");
            eng::KeyValueStore::instance().flush();
        }
        relaunch();

        // Capturing starts between the relaunch and the first `db()` call, so the counts below
        // cover this one recovery.
        LogCapture log;
        EXPECT_TRUE(db()->isOpen());
        EXPECT_EQ(log.count("is not a usable database"), 1);
        EXPECT_EQ(log.count("set aside as " + databasePath() + ".corrupt"), 1);
        // The previous round's `.corrupt` file is still there and must be replaced by this round's
        // bytes. Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files.
        EXPECT_TRUE(readFile(databasePath() + ".corrupt") == bytes) << "kept as it was";
        EXPECT_FALSE(std::filesystem::exists(databasePath() + "-journal"));
        EXPECT_EQ(rowCount("level_cost"), 125);
        EXPECT_GT(rowCount("shuffle"), 0);
        queueGift("Teapot");
        EXPECT_EQ(giftLabels(), std::vector<std::string>{"Teapot"});
        EXPECT_EQ(databaseVersion(), 1);

        // One more launch shows that recovery happens once: the fresh copy passes the check and
        // keeps its queued row.
        relaunch();
        log.clear();
        EXPECT_EQ(giftLabels(), std::vector<std::string>{"Teapot"}) << "the copy stays";
        EXPECT_FALSE(log.contains("is not a usable database"));
    }
}

TEST_F(DatabaseManagerTest, AFailedOpenLeavesEveryStatementWithoutConnection) {
    // A folder in place of the file: nothing can be copied there and the open fails.
    std::filesystem::create_directory(databasePath());
    LogCapture log;
    EXPECT_FALSE(db()->isOpen());
    EXPECT_TRUE(log.contains("db : error openning"));
    // Without a connection a statement still returns a result object, with an error and no rows,
    // so callers need no null check. The same error stays readable from the manager afterwards.
    DatabaseResult* result = db()->executeQuery("SELECT * FROM shuffle");
    EXPECT_EQ(result->getErrorCode(), 500);
    EXPECT_STREQ(result->getErrorMessage(), "Missing DB connection");
    EXPECT_EQ(result->count(), 0);
    EXPECT_TRUE(log.contains("db : no connection"));
    EXPECT_EQ(db()->lastErrorCode(), 500);
    EXPECT_STREQ(db()->lastErrorMessage(), "Missing DB connection");
}

TEST_F(DatabaseManagerTest, OpeningTwiceIsRefused) {
    db();
    // Starts after the first open, whose own log line would otherwise spoil the exact comparison.
    LogCapture log;
    db()->open();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"db : already opened"});
    EXPECT_TRUE(db()->isOpen());
}

TEST_F(DatabaseManagerTest, NoMatchStillDescribesTheColumns) {
    // `WHERE 0` matches no row, so names and types have to come from the prepared statement. The
    // expression `1 + 1` is named by its own text and has no declared type, hence the empty
    // string.
    DatabaseResult* result =
        db()->executeQuery("SELECT level, cost, min_complexity, 1 + 1 FROM level_cost WHERE 0");
    EXPECT_EQ(result->getErrorCode(), 0);
    EXPECT_EQ(result->getErrorMessage(), nullptr);
    EXPECT_EQ(result->count(), 0);
    EXPECT_EQ(result->rowAtIndex(0), nullptr);
    EXPECT_EQ(texts(result->getColumnNames()),
              (std::vector<std::string>{"level", "cost", "min_complexity", "1 + 1"}));
    EXPECT_EQ(texts(result->getColumnTypes()),
              (std::vector<std::string>{"INTEGER", "INTEGER", "INTEGER", ""}));
}

TEST_F(DatabaseManagerTest, ValuesReadAsTextAndNullAsEmptyText) {
    DatabaseResult* result = db()->executeQuery(
        "SELECT id, level_from, pattern FROM shuffle WHERE complexity = 3 ORDER BY id LIMIT 1");
    ASSERT_EQ(result->count(), 1);
    DatabaseRow* row = result->rowAtIndex(0);
    // A NULL value reads as empty text and 0, a missing column as a null pointer and 0. Only the
    // text or the index tells the two apart; the integer does not. Column names are
    // case-sensitive.
    EXPECT_STREQ(row->stringForColumn("level_from"), "");
    EXPECT_EQ(row->intForColumn("level_from"), 0);
    EXPECT_EQ(std::string(row->stringForColumn("pattern")).size(), 104u);
    EXPECT_GT(row->intForColumn("id"), 0);
    EXPECT_EQ(row->indexForName("Level_from"), -1);
    EXPECT_EQ(row->stringForColumn("missing"), nullptr);
    EXPECT_EQ(row->intForColumn("missing"), 0);
}

TEST_F(DatabaseManagerTest, OnlyTheFirstStatementOfATextRuns) {
    // SQLite prepares one statement at a time, and whatever follows the first semicolon is left
    // unrun.
    DatabaseResult* result = db()->executeQuery("SELECT count(*) AS n FROM gift; DROP TABLE gift");
    EXPECT_EQ(result->getErrorCode(), 0);
    EXPECT_EQ(rowCount("gift"), 0);
    // A text holding only a comment prepares to no statement at all, which counts as success.
    EXPECT_EQ(db()->executeQuery("  -- nothing to run")->getErrorCode(), 0);
}

TEST_F(DatabaseManagerTest, AStatementThatFailsToPrepareGivesSqliteCodeAndMessage) {
    db();
    LogCapture log;
    DatabaseResult* result = db()->executeQuery("SELECT * FROM missing_table");
    EXPECT_EQ(result->getErrorCode(), SQLITE_ERROR);
    EXPECT_STREQ(result->getErrorMessage(), "no such table: missing_table");
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "[DB] Query Failed, error: 1 \"no such table: missing_table\""});
    EXPECT_TRUE(db()->hadError());
}

// A failure while stepping is reported, with the rows read until then.
TEST_F(DatabaseManagerTest, AnErrorWhileSteppingIsReportedWithTheRowsReadSoFar) {
    // A temporary table belongs to this connection and leaves the database file unchanged.
    db()->executeQuery("CREATE TEMP TABLE numbers (n INTEGER)");
    db()->executeQuery("INSERT INTO numbers VALUES (1), (2), (3), (4)");
    LogCapture log;
    // The smallest 64-bit integer has no positive counterpart, so `abs` fails on the row where n
    // is 3. Rows 1 and 2 have been read by then, and row 4 is never reached. Preparing succeeds,
    // so the error can only appear while stepping.
    DatabaseResult* result = db()->executeQuery(
        "SELECT CASE WHEN n = 3 THEN abs(-9223372036854775807 - 1) ELSE n END AS v "
        "FROM numbers");
    EXPECT_EQ(result->getErrorCode(), SQLITE_ERROR);
    EXPECT_STREQ(result->getErrorMessage(), "integer overflow");
    EXPECT_EQ(column(result, "v"), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(log.contains("[DB] Query Failed, error: 1 \"integer overflow\""));
}

TEST_F(DatabaseManagerTest, ALockedDatabaseIsReportedBusyWithoutRetry) {
    // Prepares the file first; otherwise the second connection would create an empty one in its
    // place.
    db();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &other), SQLITE_OK);
    // In write-ahead-log mode readers pass a mere write transaction; this lock keeps them out.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    relaunch();  // a fresh connection reads the schema when it first prepares
    db();
    LogCapture log;
    DatabaseResult* result = db()->executeQuery("SELECT * FROM shuffle");
    EXPECT_EQ(result->getErrorCode(), SQLITE_BUSY);
    EXPECT_STREQ(result->getErrorMessage(), "database is locked");
    // Exactly one line means one attempt: a busy database is reported at once, and trying again is
    // up to the caller.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"db : busy: SELECT * FROM shuffle"});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The same manager works again once the lock is gone, without being reopened.
    EXPECT_EQ(db()->executeQuery("SELECT * FROM shuffle")->getErrorCode(), 0);
}

TEST_F(DatabaseManagerTest, BoundParametersNeverBecomeSql) {
    // Pasted into the statement, this text would close the value list and drop the table. Bound as
    // a parameter it is stored character for character.
    const char* hostile = "x'); DROP TABLE gift; --";
    queueGift(hostile);
    EXPECT_EQ(giftLabels(), std::vector<std::string>{hostile});
    // Shows how each kind of value is bound: whole numbers as integer, fractions as real, strings
    // as text, an empty variant as NULL. A boolean becomes the integer 1, which reads back as "1".
    DatabaseResult* kinds = db()->executeQuery(
        "SELECT typeof(?) AS a, typeof(?) AS b, "
        "typeof(?) AS c, typeof(?) AS d, ? AS e",
        {7, 2.5, "text", eng::Variant(), true});
    ASSERT_EQ(kinds->count(), 1);
    DatabaseRow* row = kinds->rowAtIndex(0);
    EXPECT_EQ((std::vector<std::string>{row->stringForColumn("a"), row->stringForColumn("b"),
                                        row->stringForColumn("c"), row->stringForColumn("d"),
                                        row->stringForColumn("e")}),
              (std::vector<std::string>{"integer", "real", "text", "null", "1"}));
}

TEST_F(DatabaseManagerTest, ParametersThatCannotBeBoundFailTheStatement) {
    struct Case {
        std::vector<eng::Variant> parameters;
        int code;
    };
    // Lists and maps have no SQLite counterpart and give a mismatch. In the last case the first
    // value fits the one placeholder, and the second has no index to go to.
    const Case cases[] = {
        {{eng::Variant(eng::VariantList{1, 2})}, SQLITE_MISMATCH},
        {{eng::Variant(eng::VariantMap{{"a", 1}})}, SQLITE_MISMATCH},
        {{1, 2}, SQLITE_RANGE},
    };
    for (const Case& c : cases) {
        DatabaseResult* result =
            db()->executeQuery("INSERT INTO gift (level) VALUES (?)", c.parameters);
        EXPECT_EQ(result->getErrorCode(), c.code);
        EXPECT_NE(result->getErrorMessage(), nullptr);
    }
    // A parameter that fails to bind stops the statement before it runs, so not even the case
    // whose first value was fine leaves a row.
    EXPECT_EQ(rowCount("gift"), 0);
}

TEST_F(DatabaseManagerTest, TransactionsCommitOnlyWhatFullySucceeded) {
    queueGift("Teapot");
    // Both statements succeed here, so the returned false alone causes the rollback. It undoes the
    // delete as well as the insert, and "Teapot" is back.
    EXPECT_FALSE(db()->runInTransaction([&] {
        db()->executeQuery("DELETE FROM gift");
        queueGift("Umbrella");
        return false;
    }));
    EXPECT_EQ(giftLabels(), std::vector<std::string>{"Teapot"});
    EXPECT_TRUE(db()->runInTransaction([&] {
        db()->executeQuery("DELETE FROM gift");
        queueGift("Umbrella");
        return true;
    }));
    EXPECT_EQ(giftLabels(), std::vector<std::string>{"Umbrella"});
}

TEST_F(DatabaseManagerTest, DeletesExactlyTheListedIds) {
    for (const char* label : {"a", "b", "c", "d", "e"}) {
        queueGift(label);
    }
    // An empty list is a success that deletes nothing; it must not turn into a delete without a
    // condition.
    EXPECT_EQ(db()->deleteRowsWithIds("gift", {})->getErrorCode(), 0);
    EXPECT_EQ(rowCount("gift"), 5);
    // In a fresh copy the rows get ids 1 to 5, so 2 and 4 are "b" and "d". An id without a row,
    // such as 99, is no error.
    EXPECT_EQ(db()->deleteRowsWithIds("gift", {2, 4, 99})->getErrorCode(), 0);
    EXPECT_EQ(giftLabels(), (std::vector<std::string>{"a", "c", "e"}));
}

}  // namespace
