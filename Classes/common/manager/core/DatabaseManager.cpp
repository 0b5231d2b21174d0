// Prepares the database file, keeps the one connection and runs statements for the managers.
#include "common/manager/core/DatabaseManager.h"

#include <sqlite3.h>

#include "common/manager/core/DatabaseFileCheck.h"
#include "common/utils/CommonUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "model/DatabaseResult.h"
#include "model/DatabaseRow.h"

// Prepares the database file, holds the one SQLite connection and runs statements on it. The first
// getInstance() calls init(), which removes an outdated file, copies the packaged one if none is
// left, and opens it. After that everything goes through executeQuery(), including the
// transactions and deletions: it prepares, binds, steps and finalizes a statement in one call and
// returns the outcome as a DatabaseResult. No statement outlives its call, which lets close() end
// the connection at any time between calls.
const char* const kDatabaseFileName = "Quindle.db";

namespace {

const char* const kPackagedDatabaseName = "db.sqlite";
const char* const kDatabaseVersionKey = "db_version";
const int kDatabaseVersion = 1;
const int kNoConnectionCode = 500;
const char* const kNoConnectionMessage = "Missing DB connection";
const char* const kSetAsideSuffix = ".corrupt";
const char* const kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

DatabaseManager* instance = nullptr;

void storeDatabaseVersion() {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setInt(kDatabaseVersionKey, kDatabaseVersion);
    store.flush();
}

// Binds one value to the 1-based placeholder `index`; SQLite's code, or SQLITE_MISMATCH for a
// container, which has no SQL form.
int bindParameter(sqlite3_stmt* statement, int index, const eng::Variant& value) {
    switch (value.type()) {
        case eng::VariantType::Null:
            return sqlite3_bind_null(statement, index);
        case eng::VariantType::Byte:
        case eng::VariantType::Integer:
        case eng::VariantType::Boolean:
            return sqlite3_bind_int(statement, index, value.asInt());
        case eng::VariantType::Float:
        case eng::VariantType::Double:
            return sqlite3_bind_double(statement, index, value.asDouble());
        case eng::VariantType::String: {
            const std::string text = value.asString();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. It is needed because
            // `text` is destroyed on return, before the statement is stepped. The explicit size
            // keeps any zero bytes inside the text.
            return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
        default:
            return SQLITE_MISMATCH;
    }
}

// Stops at the first value that cannot be bound. More values than placeholders fail with
// SQLITE_RANGE; with fewer, the remaining placeholders stay NULL and the statement runs.
int bindParameters(sqlite3_stmt* statement, const std::vector<eng::Variant>& parameters) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int code = bindParameter(statement, static_cast<int>(i) + 1, parameters[i]);
        if (code != SQLITE_OK) {
            return code;
        }
    }
    return SQLITE_OK;
}

// The message of a failed call: the connection's, unless the failure is our own mismatch.
const char* messageFor(sqlite3* connection, int code) {
    // A container parameter is refused without calling SQLite, so the connection still reports 0
    // while `code` is SQLITE_MISMATCH. The codes differ and the general text for the code is used
    // instead of the connection's "not an error".
    const int connectionCode = sqlite3_errcode(connection);
    return connectionCode == code ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
}

// Logs a failed statement and returns its message.
const char* reportFailure(sqlite3* connection, int code, const char* sql) {
    const char* message = messageFor(connection, code);
    if (code == SQLITE_BUSY) {
        eng::log("db : busy: %s", sql);
    } else {
        eng::log("[DB] Query Failed, error: %d \"%s\"", code, message);
    }
    return message;
}

// Column names and declared types of a prepared statement, copied: SQLite's own texts go with
// the statement.
struct Columns {
    std::vector<std::string> nameTexts;
    std::vector<std::string> typeTexts;
    std::vector<const char*> names;
    std::vector<const char*> types;
};

void readColumns(sqlite3_stmt* statement, Columns& columns) {
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement, i);
        // SQLite gives a null name when it runs out of memory; the column's index then serves as
        // the name.
        columns.nameTexts.push_back(name != nullptr ? name : int_to_string(i));
        // Only a plain table column has a declared type; an expression such as COUNT(*) yields
        // null, kept here as "".
        const char* type = sqlite3_column_decltype(statement, i);
        columns.typeTexts.push_back(type != nullptr ? type : "");
    }
    // A second loop because the pointers may be taken only when the texts are complete: a
    // push_back that reallocates can move short strings and leave earlier c_str() pointers
    // dangling.
    for (int i = 0; i < count; ++i) {
        columns.names.push_back(columns.nameTexts[static_cast<std::size_t>(i)].c_str());
        columns.types.push_back(columns.typeTexts[static_cast<std::size_t>(i)].c_str());
    }
}

// The text pointers belong to SQLite and last until the next step or finalize, so the row is
// created from them before the caller steps on. Values and names share their index.
DatabaseRow* readRow(sqlite3_stmt* statement, const std::vector<const char*>& names) {
    std::vector<const char*> values;
    values.reserve(names.size());
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // A blob's bytes read as text too, ending at the first zero byte; the game stores none.
        const unsigned char* text = sqlite3_column_text(statement, i);
        values.push_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    return DatabaseRow::create(values, names);
}

}  // namespace

DatabaseManager* DatabaseManager::getInstance() {
    if (instance == nullptr) {
        instance = new DatabaseManager();
        instance->init();
    }
    return instance;
}

void DatabaseManager::destroyInstance() {
    eng::releaseIfSet(instance);
    instance = nullptr;
}

DatabaseManager::~DatabaseManager() {
    close();
}

bool DatabaseManager::init() {
    eng::Files& files = eng::Files::instance();
    path_ = files.writablePath() + kDatabaseFileName;
    if (files.isFileExist(path_)) {
        keepOrSetAside();
    }
    if (!files.isFileExist(path_)) {
        copyPackagedDatabase();
    }
    open();
    return true;
}

// The version key alone cannot tell: a damaged file carries the current one, and a settings
// store that had to start empty forgets it while the database, and its queues, are intact.
void DatabaseManager::keepOrSetAside() {
    std::string reason;
    switch (DatabaseFileCheck::inspect(path_, &reason)) {
        case DatabaseFileState::Usable:
            if (eng::KeyValueStore::instance().getInt(kDatabaseVersionKey) < kDatabaseVersion) {
                storeDatabaseVersion();
            }
            break;
        case DatabaseFileState::Unusable:
            setAside(reason);
            break;
        case DatabaseFileState::Unknown:
            break;  // no answer now (locked, unreadable): keep it and try it as it is
    }
}

// Kept for inspection rather than deleted; a file set aside before is replaced. Its journal
// goes with it, so that it is never played back into the fresh copy.
void DatabaseManager::setAside(const std::string& reason) {
    eng::Files& files = eng::Files::instance();
    const std::string aside = path_ + kSetAsideSuffix;
    const bool moved = files.renameFile(path_, aside);
    for (const char* suffix : kCompanionSuffixes) {
        if (files.isFileExist(path_ + suffix)) {
            files.renameFile(path_ + suffix, aside + suffix);
        }
    }
    if (moved) {
        eng::log("db : %s is not a usable database (%s); set aside as %s", path_.c_str(),
                 reason.c_str(), aside.c_str());
    }
}

// Marking the copy with the current version keeps the next launch from taking it for an old
// database and replacing it, which would lose what this run queues.
void DatabaseManager::copyPackagedDatabase() {
    eng::Files& files = eng::Files::instance();
    const std::string packaged = files.fullPathForFilename(kPackagedDatabaseName);
    if (packaged.empty()) {
        return;
    }
    const std::vector<std::uint8_t> bytes = files.readBytes(packaged);
    // The version is stored only after a complete write; empty or failed reads leave both the file
    // and the version alone.
    if (!bytes.empty() && files.writeBytes(path_, bytes)) {
        storeDatabaseVersion();
    }
}

void DatabaseManager::open() {
    if (open_) {
        eng::log("db : already opened");
        return;
    }
    sqlite3* connection = nullptr;
    if (sqlite3_open(path_.c_str(), &connection) != SQLITE_OK) {
        eng::log("db : error openning");
        sqlite3_close(connection);
        connection_ = nullptr;
        open_ = false;
        return;
    }
    // Commits go to a write-ahead log, one sync each instead of the rollback journal's four: a
    // commit survives a killed process and a power cut alike, and neither damages the file.
    // Where that mode is unavailable the default stays.
    sqlite3_exec(connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    connection_ = connection;
    open_ = true;
    eng::log("db : open successed");
}

void DatabaseManager::close() {
    // The members are reset below even without a connection, so calling this twice, or from the
    // destructor after an explicit close, is harmless.
    if (connection_ != nullptr) {
        sqlite3_close(connection_);
    }
    connection_ = nullptr;
    open_ = false;
}

int DatabaseManager::lastErrorCode() const {
    return connection_ != nullptr ? sqlite3_errcode(connection_) : kNoConnectionCode;
}

const char* DatabaseManager::lastErrorMessage() const {
    if (!hadError()) {
        return nullptr;
    }
    return connection_ != nullptr ? sqlite3_errmsg(connection_) : kNoConnectionMessage;
}

DatabaseResult* DatabaseManager::executeQuery(const char* sql) {
    return executeQuery(sql, {});
}

DatabaseResult* DatabaseManager::executeQuery(const char* sql,
                                              const std::vector<eng::Variant>& parameters) {
    if (!open_) {
        eng::log("db : no connection");
        return DatabaseResult::create(kNoConnectionCode, kNoConnectionMessage);
    }
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare(connection_, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK && statement != nullptr) {
        // Skipped for a null statement, which is what SQLite returns with SQLITE_OK for text
        // holding no statement.
        code = bindParameters(statement, parameters);
    }
    if (code != SQLITE_OK) {
        // The result is created before finalizing, since the message may be the connection's own
        // text, which later SQLite calls can replace. Finalizing is needed after a failed binding;
        // after a failed prepare the statement is null and the call does nothing.
        DatabaseResult* result =
            DatabaseResult::create(code, reportFailure(connection_, code, sql));
        sqlite3_finalize(statement);
        return result;
    }
    if (statement == nullptr) {  // only white space or comments
        return DatabaseResult::create(SQLITE_OK, nullptr);
    }
    Columns columns;
    readColumns(statement, columns);
    std::vector<DatabaseRow*> rows;
    // The inner parentheses assign before comparing, so the loop leaves `code` at SQLITE_DONE for
    // a full run or at an error, and the test below can tell the two apart.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        rows.push_back(readRow(statement, columns.names));
    }
    // The legacy interface steps into a generic error; finalizing yields the specific one.
    const int finalCode = sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        // A broken constraint, for example, steps into SQLITE_ERROR (1) and finalizes as
        // SQLITE_CONSTRAINT (19); 19 is reported. The step's code remains only if finalizing gives
        // none.
        code = finalCode != SQLITE_OK ? finalCode : code;
        return DatabaseResult::create(code, reportFailure(connection_, code, sql), columns.names,
                                      columns.types, std::move(rows));
    }
    return DatabaseResult::create(SQLITE_OK, nullptr, columns.names, columns.types,
                                  std::move(rows));
}

bool DatabaseManager::runInTransaction(const std::function<bool()>& work) {
    // SQLite refuses BEGIN inside an open transaction, so a nested call returns false without
    // running its `work` and leaves the outer transaction open.
    if (executeQuery("BEGIN")->getErrorCode() != SQLITE_OK) {
        return false;
    }
    // COMMIT is not tried when `work` returns false. A failed statement inside `work` does not
    // stop the commit by itself: `work` has to check its results and return false.
    if (work() && executeQuery("COMMIT")->getErrorCode() == SQLITE_OK) {
        return true;
    }
    // A failed commit may already have rolled back; a busy one leaves the transaction open.
    if (connection_ != nullptr && sqlite3_get_autocommit(connection_) == 0) {
        executeQuery("ROLLBACK");
    }
    return false;
}

DatabaseResult* DatabaseManager::deleteRowsWithIds(const char* table, const std::vector<int>& ids) {
    if (ids.empty()) {
        return DatabaseResult::create(SQLITE_OK, nullptr);
    }
    // One placeholder for the first id and ",?" for each further one: three ids give "?,?,?".
    std::string placeholders = "?";
    for (std::size_t i = 1; i < ids.size(); ++i) {
        placeholders += ",?";
    }
    // The table name is put into the text because SQL placeholders can stand for values but not
    // for names; the ids are bound.
    const std::string sql =
        string_format("DELETE FROM %s WHERE id IN (%s)", table, placeholders.c_str());
    return executeQuery(sql.c_str(), std::vector<eng::Variant>(ids.begin(), ids.end()));
}
