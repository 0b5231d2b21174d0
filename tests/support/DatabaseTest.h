// A test fixture for code that uses the game's database: a fresh writable folder, the generated
// asset tree (so the packaged "db.sqlite" is found) and a fresh database manager per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "support/AssetTree.h"
#include "support/TempDir.h"

namespace testing_support {

// Rows of `table` (a name of the game's schema), counted through the database manager; -1 when
// the count fails.
int countRows(const char* table);
// Each row of the query as its values joined by spaces (a null value ends the row's text).
std::vector<std::string> rowsAsText(const char* sql);

class DatabaseTest : public ::testing::Test {
  protected:
    DatabaseTest();
    ~DatabaseTest() override;

    // Simulates the next launch: drops the database manager and the key-value store (what was
    // flushed stays), so the next DatabaseManager::getInstance() prepares the file again.
    void relaunch();
    // The database file in the writable folder.
    std::string databasePath() const;
    // Rows of `table`, counted through the database manager.
    int rowCount(const char* table) const;

    ScopedWritableFolder writable_;
    ScopedAssetTree assets_;
    eng::AutoreleasePool::Scope pool_;
};

}  // namespace testing_support
