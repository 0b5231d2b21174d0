// Time the main thread spends in the database, taken by standing in for SQLite's entry points.
#pragma once

#include <cstdint>

struct DatabaseWaits {
    std::int64_t statements = 0;  // statements prepared
    std::int64_t steps = 0;       // rows stepped
    std::int64_t nanos = 0;       // inside open, prepare and step

    DatabaseWaits operator-(const DatabaseWaits& earlier) const {
        return {statements - earlier.statements, steps - earlier.steps, nanos - earlier.nanos};
    }
};

// Totals since the start. The program that links this file exports its own sqlite3_open,
// sqlite3_prepare and sqlite3_step, which count and pass each call on to the library.
const DatabaseWaits& databaseWaits();
