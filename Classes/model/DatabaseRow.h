// One row of a query result: each column's value as text, with the column names.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

// Made by the database layer and handed to the autorelease pool: read it within the frame that
// produced it and keep nothing. Values and names are the row's own copies.
class DatabaseRow : public eng::Object {
  public:
    // Copies every value and name; a null value is kept as "". Values and names pair up by
    // index.
    static DatabaseRow* create(const std::vector<const char*>& values,
                               const std::vector<const char*>& names);

    // Index of the first column named exactly `name` (case-sensitive), or -1.
    int indexForName(const char* name) const;

    // The value's leading decimal number as the C library's atoi reads it (clamped to the int
    // range); 0 for an unknown column or index.
    int intForColumn(const char* name) const;
    int intForColumnAtIndex(int index) const;
    // That int is not 0.
    bool boolForColumn(const char* name) const;
    bool boolForColumnAtIndex(int index) const;
    // The value read as the C library's atof; 0.0 for an unknown column or index.
    double doubleForColumn(const char* name) const;
    double doubleForColumnAtIndex(int index) const;
    // The stored text, valid while the row lives; null for an unknown column or index. An SQL
    // NULL reads as "".
    const char* stringForColumn(const char* name) const;
    const char* stringForColumnAtIndex(int index) const;
    const char* dataForColumn(const char* name) const;
    const char* dataForColumnAtIndex(int index) const;

    DatabaseRow() = default;
    bool init() { return true; }

  private:
    std::vector<std::string> values_;
    std::vector<std::string> names_;
};
