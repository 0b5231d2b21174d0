// The schema and the starting rows, written in one transaction.
#include "assetgen/DatabaseWriter.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace assetgen {
namespace {

// The queues take their ids from AUTOINCREMENT, so ids rise in insertion order and are never
// reused after an upload deletes the rows. The backend gives deal ids; they are kept as given.
const char* const kSchema = R"sql(
CREATE TABLE balance_transaction (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    amount INTEGER,
    time INTEGER,
    type TEXT
);
CREATE TABLE gift (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    image_url TEXT,
    level INTEGER,
    label TEXT
);
CREATE TABLE shuffle (
    id INTEGER,
    complexity INTEGER,
    pattern TEXT,
    level_from INTEGER,
    level_to INTEGER
);
CREATE INDEX shuffle_complexity ON shuffle (complexity);
CREATE TABLE level_cost (
    level INTEGER PRIMARY KEY,
    cost INTEGER,
    min_complexity INTEGER
);
CREATE TABLE game_statistic (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    shuffle_id INTEGER,
    level INTEGER,
    status TEXT,
    start_time INTEGER,
    end_time INTEGER,
    step_count INTEGER,
    hint_count INTEGER,
    undo_count INTEGER,
    coins_earned INTEGER
);
)sql";

// Owns one SQLite connection for the length of a write. A failed SQLite call in execute or
// insertAll becomes a std::runtime_error, so the caller needs no result checks and the destructor
// closes the connection on both paths.
class Database {
  public:
    explicit Database(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db_);
            // A failed open still hands back a handle that must be closed, and the destructor does
            // not run when a constructor throws. The message is copied first because its text
            // belongs to the handle.
            sqlite3_close(db_);
            throw std::runtime_error("cannot create " + path + ": " + message);
        }
    }
    // sqlite3_close refuses to close while a prepared statement is alive, which is why insertAll
    // finalizes its statement on every path.
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // sqlite3_exec runs all the statements in the text in turn and stops at the first failure, so
    // the whole schema goes through in one call.
    void execute(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail();
        }
    }

    // Runs `sql` once per row, binding the row's values through `bind`.
    template <typename Row, typename Bind>
    void insertAll(const char* sql, const std::vector<Row>& rows, Bind bind) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            fail();
        }
        for (const Row& row : rows) {
            bind(statement, row);
            // An INSERT yields no rows, so SQLITE_DONE is the one good result. The reset must come
            // before the next bind, which SQLite refuses on a statement in progress. Reset keeps
            // the old bindings, so `bind` has to set every parameter for each row.
            const int result = sqlite3_step(statement);
            sqlite3_reset(statement);
            if (result != SQLITE_DONE) {
                sqlite3_finalize(statement);
                fail();
            }
        }
        sqlite3_finalize(statement);
    }

  private:
    [[noreturn]] void fail() { throw std::runtime_error(sqlite3_errmsg(db_)); }

    sqlite3* db_ = nullptr;
};

}  // namespace

void writeDatabase(const std::string& path, const std::vector<Deal>& deals,
                   const std::vector<LevelPrice>& prices) {
    // Without this an existing file would be opened as it is, and CREATE TABLE would fail on the
    // tables already in it.
    std::filesystem::remove(path);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Database db(path);
    // Must precede BEGIN, as the journal mode cannot change inside a transaction. With no journal
    // there is no rollback to rely on: after a failure the file has to be made again from the
    // start.
    db.execute("PRAGMA journal_mode = OFF");
    db.execute("BEGIN");
    db.execute(kSchema);
    // level_from and level_to are not listed, so they stay NULL.
    db.insertAll("INSERT INTO shuffle (id, complexity, pattern) VALUES (?, ?, ?)", deals,
                 [](sqlite3_stmt* statement, const Deal& deal) {
                     sqlite3_bind_int(statement, 1, deal.id);
                     sqlite3_bind_int(statement, 2, deal.complexity);
                     // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text.
                     // That holds here because `deals` outlives the statement.
                     sqlite3_bind_text(statement, 3, deal.pattern.c_str(), -1, SQLITE_STATIC);
                 });
    // level is the primary key, so a duplicate level makes the step fail and the write throw.
    db.insertAll("INSERT INTO level_cost (level, cost, min_complexity) VALUES (?, ?, ?)", prices,
                 [](sqlite3_stmt* statement, const LevelPrice& price) {
                     sqlite3_bind_int(statement, 1, price.level);
                     sqlite3_bind_int(statement, 2, price.cost);
                     sqlite3_bind_int(statement, 3, price.minComplexity);
                 });
    db.execute("COMMIT");
}

}  // namespace assetgen
