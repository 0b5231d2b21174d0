// Counting stand-ins for SQLite's open, prepare and step, forwarding to the real library.
#include "DatabaseWaits.h"

#include <dlfcn.h>
#include <sqlite3.h>

#include "engine/base/WaitCounters.h"

namespace {

// These only grow; a reader takes the difference of two copies to get the cost of one frame.
DatabaseWaits totals;

template <class Function>
Function* realFunction(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Adds the time of one call to the totals.
class CallTimer {
  public:
    CallTimer() : start_(eng::monotonicNanos()) {}
    ~CallTimer() { totals.nanos += eng::monotonicNanos() - start_; }
    // A copy would add the same call's time twice.
    CallTimer(const CallTimer&) = delete;
    CallTimer& operator=(const CallTimer&) = delete;

  private:
    std::int64_t start_;
};

}  // namespace

const DatabaseWaits& databaseWaits() {
    return totals;
}

extern "C" int sqlite3_open(const char* filename, sqlite3** database) {
    // Looked up once, on the first call, and before the timer starts, so the search is not counted
    // as database time.
    static auto* real = realFunction<int(const char*, sqlite3**)>("sqlite3_open");
    CallTimer timer;
    return real(filename, database);
}

extern "C" int sqlite3_prepare(sqlite3* database, const char* sql, int bytes,
                               sqlite3_stmt** statement, const char** tail) {
    static auto* real = realFunction<int(sqlite3*, const char*, int, sqlite3_stmt**, const char**)>(
        "sqlite3_prepare");
    CallTimer timer;
    ++totals.statements;
    return real(database, sql, bytes, statement, tail);
}

extern "C" int sqlite3_step(sqlite3_stmt* statement) {
    static auto* real = realFunction<int(sqlite3_stmt*)>("sqlite3_step");
    CallTimer timer;
    // Calls are counted, whatever they return: reading 3 rows through to SQLITE_DONE adds 4.
    ++totals.steps;
    return real(statement);
}
