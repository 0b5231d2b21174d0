// The game's SQLite database: prepared from the packaged copy, opened once, queried as text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Variant.h"

struct sqlite3;
class DatabaseResult;

// The database file's name in the writable folder.
extern const char* const kDatabaseFileName;

// Process-wide; main thread only. Every statement is prepared, stepped and finalized afresh.
// Failures are reported in the result, never thrown: code 500 ("Missing DB connection") while no
// database is open, otherwise SQLite's code and message. A statement that fails while stepping
// returns SQLite's code together with the rows read before the failure.
class DatabaseManager : public eng::Object {
  public:
    // The manager, made on the first call, which prepares the file and opens it (see init()).
    static DatabaseManager* getInstance();
    // Closes and drops the manager; the next getInstance() prepares and opens afresh, as a new
    // launch does. For tests.
    static void destroyInstance();

    // Prepares the file at the writable folder + kDatabaseFileName and opens it. An existing
    // file is kept when it is an intact database with the game's tables (DatabaseFileCheck),
    // whatever the key-value entry "db_version" says, which is then set to 1. One that is not
    // (garbage, truncated, empty, damaged, without the tables) is set aside as
    // kDatabaseFileName + ".corrupt", with one log line; one that cannot be inspected just now
    // (locked, unreadable) is kept as it is. A missing file is replaced by a copy of the
    // packaged asset "db.sqlite", after which "db_version" is set to 1, so the copy and
    // whatever is queued in it survive the next launch.
    bool init();
    // Opens the connection unless it is open ("db : already opened"). An open that fails logs
    // "db : error openning" and leaves the manager closed for good.
    void open();
    // Closes the connection when there is one.
    void close();
    bool isOpen() const { return open_; }

    // SQLite's last error code of the connection (500 without a connection).
    int lastErrorCode() const;
    bool hadError() const { return lastErrorCode() != 0; }
    // SQLite's last error message when hadError(), else null.
    const char* lastErrorMessage() const;

    // Runs the first statement of `sql` (anything after it is ignored) and returns its columns
    // and rows, every value as text ("" for an SQL NULL). Never null.
    DatabaseResult* executeQuery(const char* sql);
    // The same with `parameters` bound, in order, to the statement's placeholders ("?"):
    // integers, bytes and booleans as integers, floats and doubles as reals, texts as text, null
    // as NULL. Outside values reach SQL only this way. A list or map parameter fails the
    // statement with SQLITE_MISMATCH.
    DatabaseResult* executeQuery(const char* sql, const std::vector<eng::Variant>& parameters);

    // Runs `work` inside one transaction: committed when `work` returns true and the commit
    // succeeds, rolled back otherwise, so a failure (or a crash) midway keeps the earlier rows.
    // Returns whether the changes were committed. Not reentrant.
    bool runInTransaction(const std::function<bool()>& work);
    // Deletes the rows of `table` (a name of the game's schema, never outside text) whose `id`
    // is in `ids`, in one statement with the ids bound. Nothing is run for an empty list.
    DatabaseResult* deleteRowsWithIds(const char* table, const std::vector<int>& ids);

    DatabaseManager() = default;
    ~DatabaseManager() override;

  private:
    void keepOrSetAside();
    void setAside(const std::string& reason);
    void copyPackagedDatabase();

    bool open_ = false;
    std::string path_;
    sqlite3* connection_ = nullptr;
};
