// The database killed (SIGKILL) at any moment while it commits row after row: the next launch
// finds an intact file holding every row whose commit had returned, and keeps it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/manager/core/DatabaseManager.h"
#include "engine/base/AutoreleasePool.h"
#include "model/DatabaseResult.h"
#include "support/DatabaseTest.h"
#include "support/KilledChild.h"
#include "support/LogCapture.h"

namespace {

constexpr int kRounds = 8;

// In the child: queues souvenir rows one commit at a time and reports each count once its commit
// has returned. Killed, never returns.
[[noreturn]] void commitUntilKilled(int report) {
    DatabaseManager* db = DatabaseManager::getInstance();
    for (int row = 1;; ++row) {
        eng::AutoreleasePool::Scope pool;
        const bool committed = db->runInTransaction([db, row] {
            return db->executeQuery("INSERT INTO gift (image_url, level, label) VALUES (?, ?, ?)",
                                    {"gifts/gift_uk_3@2x.png", 7, std::to_string(row)})
                       ->getErrorCode() == 0;
        });
        if (!committed || ::write(report, &row, sizeof row) != sizeof row)
            ::_exit(1);
    }
}

class DatabaseCrashTest : public testing_support::DatabaseTest {};

TEST_F(DatabaseCrashTest, KilledAtAnyMomentTheNextLaunchHasEveryCommittedRowInAnIntactFile) {
    const int before = rowCount("gift");  // prepares the file in this process first
    relaunch();                           // no connection is carried into the child
    int last = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int reported = testing_support::killWhileItWorks(
            commitUntilKilled, 1 + round % 3,
            static_cast<unsigned>(round * 211 % 1500));  // a different moment each round
        ASSERT_GE(reported, 1);
        last += reported;

        testing_support::LogCapture log;
        const int rows = rowCount("gift") - before;  // the next launch
        EXPECT_FALSE(log.contains("is not a usable database")) << "kept, not set aside";
        EXPECT_GE(rows, last) << "every committed row is there";
        EXPECT_LE(rows, last + 1);
        last = rows;  // a commit the kill caught after it landed but before its report counts
        relaunch();
    }
}

}  // namespace
