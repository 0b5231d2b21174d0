// Inspection of the database file before the game opens it for good.
#include "common/manager/core/DatabaseFileCheck.h"

#include <sqlite3.h>

namespace {

// Every table with the columns the managers' statements name; a table may hold more.
const char* const kRequiredTables[] = {
    "SELECT id, amount, time, type FROM balance_transaction",
    "SELECT id, image_url, level, label FROM gift",
    "SELECT id, complexity, pattern, level_from, level_to FROM shuffle",
    "SELECT level, cost, min_complexity FROM level_cost",
    ("SELECT id, shuffle_id, level, status, start_time, end_time, step_count, hint_count, "
     "undo_count, coins_earned FROM game_statistic"),
};

// Codes that say nothing about the file's contents: it may be fine once the moment passes.
bool isPassingFailure(int code) {
    // Extended SQLite codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff gives 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

// Owns one connection from construction to destruction. The result of opening is kept in code_
// until inspect reports it. Copying is deleted because two copies would close the same connection
// twice.
class Probe {
  public:
    explicit Probe(const std::string& path) {
        // Without SQLITE_OPEN_CREATE a missing file fails with SQLITE_CANTOPEN instead of being
        // created empty.
        code_ = sqlite3_open_v2(path.c_str(), &connection_, SQLITE_OPEN_READWRITE, nullptr);
    }
    // SQLite usually hands out a connection even when opening fails, and it still has to be
    // closed; closing a null one does nothing.
    ~Probe() { sqlite3_close(connection_); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    DatabaseFileState inspect() {
        if (code_ != SQLITE_OK) {
            return fail(code_);
        }
        for (const char* sql : kRequiredTables) {
            sqlite3_stmt* statement = nullptr;
            // Preparing is enough: SQLite resolves the table and column names while compiling, so
            // a missing one fails here without a row being read.
            const int code = sqlite3_prepare_v2(connection_, sql, -1, &statement, nullptr);
            sqlite3_finalize(statement);
            if (code != SQLITE_OK) {
                return fail(code);
            }
        }
        return checkIntegrity();
    }

    std::string reason() const { return reason_; }

  private:
    // SQLite answers "ok" alone for an intact file, otherwise one row per fault found.
    DatabaseFileState checkIntegrity() {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(connection_, "PRAGMA quick_check", -1, &statement, nullptr);
        std::string faults;
        // The loop ends on the last row and on an error alike; the code from sqlite3_finalize
        // below tells the two apart.
        while (code == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            const std::string row = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            if (row != "ok") {
                faults += faults.empty() ? row : "; " + row;
            }
        }
        const int finalCode = sqlite3_finalize(statement);
        if (code != SQLITE_OK || finalCode != SQLITE_OK) {
            return fail(code != SQLITE_OK ? code : finalCode);
        }
        // The check itself ran to its end here, so any text collected describes damage in the
        // file, not a failure to read it.
        if (!faults.empty()) {
            reason_ = faults;
            return DatabaseFileState::Unusable;
        }
        return DatabaseFileState::Usable;
    }

    DatabaseFileState fail(int code) {
        // The connection's message is the more specific one, but it belongs to its latest call; it
        // is used only when the codes agree, otherwise the general text for the code serves.
        reason_ = connection_ != nullptr && sqlite3_errcode(connection_) == code
                      ? sqlite3_errmsg(connection_)
                      : sqlite3_errstr(code);
        return isPassingFailure(code) ? DatabaseFileState::Unknown : DatabaseFileState::Unusable;
    }

    sqlite3* connection_ = nullptr;
    int code_ = SQLITE_OK;
    std::string reason_;
};

}  // namespace

DatabaseFileState DatabaseFileCheck::inspect(const std::string& path, std::string* reason) {
    Probe probe(path);
    const DatabaseFileState state = probe.inspect();
    // A Usable answer overwrites the caller's text with an empty one.
    if (reason != nullptr) {
        *reason = probe.reason();
    }
    return state;
}
