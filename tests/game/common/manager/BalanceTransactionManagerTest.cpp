// The coin-transaction queue: rows in insertion order and the upload in batches to the loopback
// backend, deleted only after a good reply.
#include "common/manager/core/BalanceTransactionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BalanceTransaction.h"
#include "support/GameDataTest.h"
#include "support/MainThreadPump.h"

namespace {

using testing_support::countRows;
using testing_support::RecordedRequest;
using testing_support::Reply;

// Queues coin transactions through the manager and uploads them to a loopback backend that records
// what it receives. Transaction i has amount i + 1, so an amount also tells a row's place in the
// queue. dispatch runs one upload to its end, leaves the result in outcome and returns the
// recorded request. The row count and the oldest amount then show which rows were deleted.
const char* const kTypes[] = {"pick", "level_buy", "daily_coins"};

class BalanceTransactionManagerTest : public testing_support::GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        startBackend();
    }

    // Queues `count` transactions: the i-th (from 0) has amount i + 1, time kTime + i and one
    // of three types in turn.
    static void queue(int count) {
        for (int i = 0; i < count; ++i) {
            BalanceTransactionManager::getInstance()->addTransaction(
                BalanceTransaction::create(i + 1, kTime + i, kTypes[i % 3]));
        }
    }

    // The upload body of the transactions `first` to `last` (from 0) that queue() made.
    static std::string expectedBody(int first, int last) {
        // expectedBody(0, 0) gives [{"amount":1,"time":1767300000,"type":"pick"}]. The members
        // stand in name order, as the comparison is made on the exact text.
        std::string body = "[";
        for (int i = first; i <= last; ++i) {
            body += (i == first ? "" : ",");
            body += "{\"amount\":" + std::to_string(i + 1) +
                    ",\"time\":" + std::to_string(kTime + i) + ",\"type\":\"" + kTypes[i % 3] +
                    "\"}";
        }
        return body + "]";
    }

    // Runs one upload and returns the one request the backend received.
    RecordedRequest dispatch() {
        // Drops the requests of earlier uploads, so the count of 1 below is about this upload
        // alone.
        backend.clearRequests();
        BalanceTransactionManager::getInstance()->dispatchTransactionsToRemote(recordOutcome());
        EXPECT_TRUE(waitForOutcome());
        EXPECT_EQ(backend.requestCount(), 1u);
        // A failed EXPECT does not leave the function, so the empty case needs its own answer:
        // front() on an empty list is undefined.
        return backend.requests().empty() ? RecordedRequest{} : backend.requests().front();
    }

    // Returns 0 for an empty queue, which cannot be mistaken for a row made by queue(), as those
    // amounts start at 1.
    static int oldestAmount() {
        std::vector<BalanceTransaction*> oldest =
            BalanceTransactionManager::getInstance()->fetchTransactionsByLimit(1);
        return oldest.empty() ? 0 : oldest.front()->getAmount();
    }

    static constexpr int kTime = 1767300000;
};

TEST_F(BalanceTransactionManagerTest, RowsComeBackOldestFirstWithEveryField) {
    queue(5);
    std::vector<BalanceTransaction*> rows =
        BalanceTransactionManager::getInstance()->fetchTransactionsByLimit(3);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->getAmount(), i + 1);
        EXPECT_EQ(rows[i]->getTime(), kTime + i);
        EXPECT_STREQ(rows[i]->getType(), kTypes[i % 3]);
        if (i > 0) {
            // Ids grow with insertion, which is what makes the first rows the oldest.
            EXPECT_GT(rows[i]->getId(), rows[i - 1]->getId());
        }
    }
    // A limit above the number of rows returns the rows there are.
    EXPECT_EQ(BalanceTransactionManager::getInstance()->fetchTransactionsByLimit(100).size(), 5u);
}

TEST_F(BalanceTransactionManagerTest, AGoodReplyDeletesExactlyTheOldestHundredSent) {
    backend.on("POST", "/save_user_balance_info", Reply::json(200, R"({"status":"OK"})"));
    queue(250);

    const RecordedRequest request = dispatch();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/save_user_balance_info");
    // One upload carries at most a hundred rows: amounts 1 to 100 go out, 150 of the 250 stay, and
    // the oldest left is 101.
    EXPECT_EQ(request.body, expectedBody(0, 99));
    EXPECT_EQ(countRows("balance_transaction"), 150);
    EXPECT_EQ(oldestAmount(), 101);

    // The second upload goes on where the first ended, with amounts 101 to 200.
    EXPECT_EQ(dispatch().body, expectedBody(100, 199));
    EXPECT_EQ(countRows("balance_transaction"), 50);
}

TEST_F(BalanceTransactionManagerTest, AFailedUploadKeepsEveryRow) {
    // Success needs a good HTTP status and a body whose status is OK; the first case has the right
    // body but still fails because of its 500.
    const struct {
        const char* name;
        Reply reply;
    } cases[] = {
        {"HTTP error", Reply::json(500, R"({"status":"OK"})")},
        {"status not OK", Reply::json(200, R"({"status":"ERROR"})")},
        {"no status", Reply::json(200, "{}")},
        {"not JSON", Reply::text(200, "OK")},
        {"connection dropped", Reply::dropConnection()},
    };
    queue(250);
    for (const auto& c : cases) {
        backend.on("POST", "/save_user_balance_info", c.reply);
        const RecordedRequest request = dispatch();
        EXPECT_EQ(outcome, false) << c.name;
        // Each try sends the same first hundred again, so a failed batch is neither skipped nor
        // shortened.
        EXPECT_EQ(request.body, expectedBody(0, 99)) << c.name;
        EXPECT_EQ(countRows("balance_transaction"), 250) << c.name;
    }
}

TEST_F(BalanceTransactionManagerTest, AnEmptyQueueSendsAnEmptyArray) {
    backend.on("POST", "/save_user_balance_info", Reply::json(200, R"({"status":"OK"})"));
    // With nothing queued the request is still sent, and its good reply counts as success.
    EXPECT_EQ(dispatch().body, "[]");
    EXPECT_EQ(outcome, true);
}

TEST_F(BalanceTransactionManagerTest, ATransactionQueuedDuringTheUploadStaysQueued) {
    backend.on("POST", "/save_user_balance_info", Reply::json(200, R"({"status":"OK"})"));
    queue(3);
    BalanceTransactionManager::getInstance()->dispatchTransactionsToRemote(recordOutcome());
    // Added after the upload has started and before its outcome is waited for. Only the three rows
    // sent may go: deleting the oldest hundred at the time of the reply would take this one too.
    BalanceTransactionManager::getInstance()->addTransaction(
        BalanceTransaction::create(99, kTime, "video"));
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(countRows("balance_transaction"), 1);
    EXPECT_EQ(oldestAmount(), 99);
}

TEST_F(BalanceTransactionManagerTest, AnUploadWithoutACallbackStillDeletes) {
    backend.on("POST", "/save_user_balance_info", Reply::json(200, R"({"status":"OK"})"));
    queue(2);
    BalanceTransactionManager::getInstance()->dispatchTransactionsToRemote(nullptr);
    // Without a callback there is no outcome to wait for, so the table is polled until it is
    // empty, for up to 20 seconds.
    ASSERT_TRUE(testing_support::pumpMainThreadUntil(
        [] { return countRows("balance_transaction") == 0; }, 20.0));
}

}  // namespace
