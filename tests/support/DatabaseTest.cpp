// The database fixture: each test starts from its own copy of the packaged database.
#include "support/DatabaseTest.h"

#include "common/manager/core/DatabaseManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "model/DatabaseResult.h"
#include "model/DatabaseRow.h"

namespace testing_support {

// Gives each test a new database manager by dropping the shared one on both sides of the test, and
// offers helpers that query through whichever manager is current. The queries create the manager
// on demand, so they also work right after relaunch().
DatabaseTest::DatabaseTest() {
    DatabaseManager::destroyInstance();
}

DatabaseTest::~DatabaseTest() {
    DatabaseManager::destroyInstance();
}

void DatabaseTest::relaunch() {
    DatabaseManager::destroyInstance();
    eng::KeyValueStore::destroyInstance();
}

std::string DatabaseTest::databasePath() const {
    return writable_.folder().file(kDatabaseFileName);
}

int DatabaseTest::rowCount(const char* table) const {
    return countRows(table);
}

int countRows(const char* table) {
    const std::string sql = string_format("SELECT count(*) AS n FROM %s", table);
    DatabaseResult* result = DatabaseManager::getInstance()->executeQuery(sql.c_str());
    // A count query yields exactly one row, so anything else is reported as -1, which no real
    // count can be.
    return result->count() == 1 ? result->rowAtIndex(0)->intForColumn("n") : -1;
}

std::vector<std::string> rowsAsText(const char* sql) {
    std::vector<std::string> rows;
    for (DatabaseRow* row : DatabaseManager::getInstance()->executeQuery(sql)->getRows()) {
        std::string text = row->stringForColumnAtIndex(0);
        // A null marks the end of the row: the values 1, a, null, 5 give "1 a".
        for (int i = 1; row->stringForColumnAtIndex(i) != nullptr; ++i) {
            text += std::string(" ") + row->stringForColumnAtIndex(i);
        }
        rows.push_back(text);
    }
    return rows;
}

}  // namespace testing_support
