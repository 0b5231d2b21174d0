// The game-log queue and its upload against the loopback backend, and the estimated level.
#include "common/manager/core/StatisticsManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "model/DatabaseResult.h"
#include "model/DatabaseRow.h"
#include "model/GameStatistic.h"
#include "support/BackendDatabaseTest.h"

namespace {

using testing_support::Reply;

// Also sent with codes 400 and 500 below, to show that a good body does not make up for a bad
// code.
const char* const kGoodReply = "{\"status\":\"OK\"}";

// The fields of the i-th queued game; levels 1 to 4 leave the estimate alone.
GameStatistic* game(int i) {
    // Values vary with i so that swapped fields or rows show up. For i = 7: shuffle 1007, level 4,
    // "lose", 7 steps, 1 hint, 1 undo and 70 coins.
    return GameStatistic::create(0, 1000 + i, 1 + i % 4, i % 2 == 0 ? "win" : "lose",
                                 1767225600 + i, 1767225660 + i, i, i % 3, i % 2, 10 * i);
}

// The upload form of game(i), written out by hand.
std::string uploadOf(int i) {
    // Compared as text, so key order and spacing count: keys are alphabetical, unlike the
    // arguments of create, and the row id is not sent.
    return string_format(
        "{\"coins_earned\":%d,\"end_time\":%d,\"hint_count\":%d,\"level\":%d,\"shuffle_id\":%d,"
        "\"start_time\":%d,\"status\":\"%s\",\"step_count\":%d,\"undo_count\":%d}",
        10 * i, 1767225660 + i, i % 3, 1 + i % 4, 1000 + i, 1767225600 + i,
        i % 2 == 0 ? "win" : "lose", i, i % 2);
}

// Both ends are included; uploadOfGames(1, 100) is the full first batch. The comma goes before
// each game but the first.
std::string uploadOfGames(int first, int last) {
    std::string body = "[";
    for (int i = first; i <= last; ++i) {
        body += (i == first ? "" : ",") + uploadOf(i);
    }
    return body + "]";
}

// Reads the table directly, so the checks do not lean on the manager's own fetch.
std::vector<int> queuedIds() {
    std::vector<int> ids;
    DatabaseResult* result =
        DatabaseManager::getInstance()->executeQuery("SELECT id FROM game_statistic ORDER BY id");
    for (DatabaseRow* row : result->getRows()) {
        ids.push_back(row->intForColumn("id"));
    }
    return ids;
}

std::vector<int> idRange(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// Builds on the database and backend fixture: games enter through addStatistic, leave through
// upload, and queuedIds shows what remains. The estimate lives in the key-value store, which the
// helpers below read and write without going through the manager.
class StatisticsManagerTest : public testing_support::BackendDatabaseTest {
  protected:
    StatisticsManager* statistics() { return StatisticsManager::getInstance(); }

    // In a new table the ids start at 1, so game(i) gets id i and id ranges can stand for games.
    void queueGames(int count) {
        for (int i = 1; i <= count; ++i) {
            statistics()->addStatistic(game(i));
        }
    }

    void upload() {
        statistics()->dispatchStatisticsToRemote(recordOutcome());
        // A fatal failure here leaves just this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(waitForOutcome());
    }

    int storedEstimate() { return eng::KeyValueStore::instance().getInt("estimatedLevel"); }
    void setEstimate(int estimate) {
        eng::KeyValueStore::instance().setInt("estimatedLevel", estimate);
    }
};

TEST_F(StatisticsManagerTest, AQueuedGameKeepsEveryField) {
    statistics()->addStatistic(game(7));
    DatabaseResult* result =
        DatabaseManager::getInstance()->executeQuery("SELECT * FROM game_statistic");
    ASSERT_EQ(result->count(), 1);
    DatabaseRow* row = result->rowAtIndex(0);
    // The game was created with 0 as its first argument; the id comes from the table.
    EXPECT_EQ(row->intForColumn("id"), 1);
    EXPECT_EQ(row->intForColumn("shuffle_id"), 1007);
    EXPECT_EQ(row->intForColumn("level"), 4);
    EXPECT_STREQ(row->stringForColumn("status"), "lose");
    EXPECT_EQ(row->intForColumn("start_time"), 1767225607);
    EXPECT_EQ(row->intForColumn("end_time"), 1767225667);
    EXPECT_EQ(row->intForColumn("step_count"), 7);
    EXPECT_EQ(row->intForColumn("hint_count"), 1);
    EXPECT_EQ(row->intForColumn("undo_count"), 1);
    EXPECT_EQ(row->intForColumn("coins_earned"), 70);
    EXPECT_EQ(statistics()->fetchStatisticsByLimit(5).at(0)->getShuffleId(), 1007);
}

TEST_F(StatisticsManagerTest, TheFirstEstimateIsOne) {
    // Has to come before the next line, because reading the estimate also stores it.
    EXPECT_FALSE(eng::KeyValueStore::instance().hasKey("estimatedLevel"));
    EXPECT_EQ(statistics()->getEstimatedComplexity(), 1);
    EXPECT_EQ(storedEstimate(), 1);
}

TEST_F(StatisticsManagerTest, WinsRaiseAndLossesLowerTheEstimateWithinOneToSeven) {
    struct Case {
        int estimate;
        int level;
        const char* status;
        int expected;
    };
    // A win counts from level 5 on, and 1 and 7 are the ends. An unknown or missing status changes
    // nothing. A stored 0 is first read as 1, so the win gives 2.
    const Case cases[] = {
        {3, 4, "win", 3},   {3, 5, "win", 4},   {7, 60, "win", 7},   {1, 60, "lose", 1},
        {3, 60, "lose", 2}, {3, 60, "draw", 3}, {3, 60, nullptr, 3}, {0, 60, "win", 2},
    };
    for (const Case& c : cases) {
        setEstimate(c.estimate);
        statistics()->addStatistic(
            GameStatistic::create(0, 1, c.level, c.status, 0, 0, 0, 0, 0, 0));
        EXPECT_EQ(storedEstimate(), c.expected)
            << c.estimate << " " << c.level << " " << (c.status ? c.status : "(none)");
    }
}

// A store edited by hand: the deal choice and the next step start from the nearest estimate.
TEST_F(StatisticsManagerTest, AnEstimateOutOfRangeReadsAsTheNearestValidOne) {
    struct Case {
        int stored;
        int read;
        const char* status;
        int afterwards;
    };
    // The step starts from the clamped value: 8 reads as 7 and a loss gives 6, not 7. At the two
    // integer limits, stepping before clamping would overflow.
    const Case cases[] = {
        {std::numeric_limits<int>::max(), 7, "win", 7},
        {std::numeric_limits<int>::min(), 1, "lose", 1},
        {8, 7, "lose", 6},
        {1000, 7, "win", 7},
        {-4, 1, "win", 2},
    };
    for (const Case& c : cases) {
        setEstimate(c.stored);
        EXPECT_EQ(statistics()->getEstimatedComplexity(), c.read) << c.stored;
        statistics()->updateEstimation(GameStatistic::create(0, 1, 30, c.status, 0, 0, 0, 0, 0, 0));
        EXPECT_EQ(storedEstimate(), c.afterwards) << c.stored;
    }
}

TEST_F(StatisticsManagerTest, ThreeLossesFromThreeEndAtOne) {
    setEstimate(3);
    std::vector<int> estimates;
    for (int i = 0; i < 3; ++i) {
        statistics()->updateEstimation(GameStatistic::create(0, 1, 30, "lose", 0, 0, 0, 0, 0, 0));
        estimates.push_back(statistics()->getEstimatedComplexity());
    }
    // The steps go 3 to 2, 2 to 1, and then stay at the lower end.
    EXPECT_EQ(estimates, (std::vector<int>{2, 1, 1}));
}

TEST_F(StatisticsManagerTest, AGoodUploadSendsTheOldestHundredAndDeletesThem) {
    // More than one batch: the first upload takes ids 1 to 100 and leaves 30 for the second.
    queueGames(130);
    backend.on("POST", "/save_game_log", Reply::json(200, kGoodReply));
    upload();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(queuedIds(), idRange(101, 130));

    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/save_game_log");
    EXPECT_EQ(requests[0].body, uploadOfGames(1, 100));

    // Lets at(0) below mean the second upload.
    backend.clearRequests();
    upload();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(backend.requests().at(0).body, uploadOfGames(101, 130));
    EXPECT_EQ(queuedIds(), std::vector<int>{});
}

TEST_F(StatisticsManagerTest, AFailedUploadKeepsEveryRow) {
    queueGames(130);
    struct Case {
        const char* what;
        Reply reply;
    };
    // Success needs a code below 400, an object as root and the text "OK" under "status", in
    // capitals; each row breaks one of these or cuts the connection.
    const std::vector<Case> cases = {
        {"server error", Reply::json(500, kGoodReply)},
        {"bad request", Reply::json(400, kGoodReply)},
        {"not JSON", Reply::text(200, "OK")},
        {"an array", Reply::json(200, "[{\"status\":\"OK\"}]")},
        {"no status", Reply::json(200, "{}")},
        {"status FAIL", Reply::json(200, "{\"status\":\"FAIL\"}")},
        {"status lower case", Reply::json(200, "{\"status\":\"ok\"}")},
        {"status not text", Reply::json(200, "{\"status\":true}")},
        {"status an object", Reply::json(200, "{\"status\":{\"OK\":1}}")},
        {"dropped connection", Reply::dropConnection()},
        {"never answers", Reply::neverAnswer()},
    };
    // Keeps the row that gets no answer short.
    eng::HttpClient::instance().setTimeoutForRead(0.5);
    for (const Case& c : cases) {
        backend.on("POST", "/save_game_log", c.reply);
        // The same 130 rows serve each case, so one wrongly deleted row would also show in the
        // cases after it.
        upload();
        EXPECT_EQ(outcome, false) << c.what;
        EXPECT_EQ(queuedIds(), idRange(1, 130)) << c.what;
    }
    // Comes last, since the loop needs a running backend.
    backend.stop();
    upload();
    EXPECT_EQ(outcome, false) << "refused connection";
    EXPECT_EQ(queuedIds(), idRange(1, 130));
}

TEST_F(StatisticsManagerTest, GamesQueuedDuringTheUploadStayQueued) {
    queueGames(3);
    Reply slow = Reply::json(200, kGoodReply);
    // Holds the reply back so that game 4 is queued while games 1 to 3 are still on their way.
    slow.delaySeconds = 0.3;
    backend.on("POST", "/save_game_log", slow);
    statistics()->dispatchStatisticsToRemote(recordOutcome());
    statistics()->addStatistic(game(4));
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome, true);
    // Deletion must cover just the rows that were sent; emptying the table would lose game 4.
    EXPECT_EQ(queuedIds(), std::vector<int>{4});
}

TEST_F(StatisticsManagerTest, AnEmptyQueueSendsAnEmptyArray) {
    backend.on("POST", "/save_game_log", Reply::json(200, kGoodReply));
    upload();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(backend.requests().at(0).body, "[]");
    // Requests are answered in order: once the next upload is done, the one without a
    // completion has been answered too.
    statistics()->dispatchStatisticsToRemote(nullptr);
    upload();
    EXPECT_EQ(outcome, true);
    // The third request is the one without a completion, so a null callback does not keep the
    // upload from being sent.
    EXPECT_EQ(backend.requestCount(), 3u);
}

}  // namespace
