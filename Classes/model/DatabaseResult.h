// The outcome of one SQL statement: an error code and message, the columns and the rows read.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

class DatabaseRow;

// Made by the database layer and handed to the autorelease pool. The result does not retain its
// rows: they sit in the same pool, so a result and its rows stay valid until the pool drains at
// the end of the frame. Read them at once and keep nothing.
//
// Error codes: 0 success, 500 when no database is open ("Missing DB connection"), otherwise
// SQLite's result code. A failed statement may still carry the rows it read before failing.
class DatabaseResult : public eng::Object {
  public:
    // A result without columns or rows; the message is copied (null stays null).
    static DatabaseResult* create(int code, const char* message);
    // The same, with copies of every column name and declared type ("" for a column without
    // one) and the given rows, not retained.
    static DatabaseResult* create(int code, const char* message,
                                  const std::vector<const char*>& names,
                                  const std::vector<const char*>& types,
                                  std::vector<DatabaseRow*> rows);

    int getErrorCode() const { return code_; }
    // Null when there is no message.
    const char* getErrorMessage() const { return hasMessage_ ? message_.c_str() : nullptr; }
    // Copies of the lists; the texts stay valid while the result lives.
    std::vector<const char*> getColumnNames() const;
    std::vector<const char*> getColumnTypes() const;
    std::vector<DatabaseRow*> getRows() const { return rows_; }
    int count() const { return static_cast<int>(rows_.size()); }
    // Null for an index outside 0 to count() - 1.
    DatabaseRow* rowAtIndex(int index) const;

    DatabaseResult() = default;
    bool init() { return true; }

  private:
    int code_ = 0;
    bool hasMessage_ = false;
    std::string message_;
    std::vector<std::string> names_;
    std::vector<std::string> types_;
    std::vector<DatabaseRow*> rows_;
};
