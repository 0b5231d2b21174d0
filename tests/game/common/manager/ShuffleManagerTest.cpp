// The deal catalogue's download against the loopback backend and its replacement in one
// transaction: good replies, every kind of bad one, and a failure or a crash midway.
#include "common/manager/core/ShuffleManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "common/manager/core/DatabaseManager.h"
#include "engine/platform/HttpClient.h"
#include "support/BackendDatabaseTest.h"

namespace {

using namespace catalogue_test;
using testing_support::Reply;

// A test registers a reply, runs download() and then compares the outcome and the stored rows. The
// outcome is the flag the completion reports, and the table is read separately, since a false
// outcome alone doesn't show that the old rows survived.
class ShuffleManagerTest : public testing_support::BackendDatabaseTest {
  protected:
    ShuffleManager* shuffles() { return ShuffleManager::getInstance(); }

    // The request is asynchronous, so the outcome and the table may be looked at only after the
    // wait. The reply has to be registered before this is called.
    void download() {
        shuffles()->updateFromRemote(recordOutcome());
        ASSERT_TRUE(waitForOutcome());
    }
};

// The update is a single GET without query or body, and the stored rows afterwards are exactly the
// sample deals.
TEST_F(ShuffleManagerTest, AGoodDownloadReplacesTheCatalogue) {
    backend.on("GET", "/shuffles_per_complexity", Reply::json(200, catalogueReply(sampleDeals())));
    // The catalogue must start with rows; otherwise the comparison below would not show that the
    // old ones were removed.
    ASSERT_GT(rowCount("shuffle"), 0);
    download();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(storedCatalogue(), catalogueOf(sampleDeals()));

    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/shuffles_per_complexity");
    EXPECT_EQ(requests[0].query, "");
    EXPECT_EQ(requests[0].body, "");
}

// Groups with empty pattern lists are a valid reply and clear the table. This differs from an
// empty "shuffles" list, which is refused and leaves the table alone.
TEST_F(ShuffleManagerTest, GroupsWithoutPatternsEmptyTheCatalogue) {
    backend.on("GET", "/shuffles_per_complexity",
               Reply::json(200,
                           "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                           "\"patterns\":[]},{\"complexity\":2,\"patterns\":[]}]}"));
    download();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(rowCount("shuffle"), 0);
}

// Each bad reply must end in outcome false with the rows untouched, whether the fault lies in the
// transport, the JSON, the status or a single entry.
TEST_F(ShuffleManagerTest, AnyBadReplyKeepsTheCatalogue) {
    // A valid list, so the cases built on it are wrong in one place only. Inside this test the
    // name hides the fixture's shuffles() method; download() still uses the method.
    const std::string shuffles = shufflesJson(sampleDeals());
    // A real pattern for the cases with a bad id, so that the id alone can be the reason for the
    // refusal.
    const std::string pattern = dealPattern(0);
    struct Case {
        const char* what;
        Reply reply;
    };
    // The 500 reply carries a perfectly good body, so the HTTP status has to be checked as well.
    // The id 1e12 is a valid JSON number but exceeds the int maximum of 2147483647. The case with
    // a good group strips the outer brackets from the valid list and appends a bad group, so the
    // good deals before it must not be kept either.
    const std::vector<Case> cases = {
        {"server error", Reply::json(500, catalogueReply(sampleDeals()))},
        {"not found", Reply::json(404, "")},
        {"not JSON", Reply::text(200, "OK")},
        {"truncated JSON", Reply::json(200, catalogueReply(sampleDeals()).substr(0, 100))},
        {"an array", Reply::json(200, "[" + catalogueReply(sampleDeals()) + "]")},
        {"a number", Reply::json(200, "7")},
        {"no status", Reply::json(200, "{\"shuffles\":" + shuffles + "}")},
        {"status FAIL", Reply::json(200, "{\"status\":\"FAIL\",\"shuffles\":" + shuffles + "}")},
        {"status not text", Reply::json(200, "{\"status\":1,\"shuffles\":" + shuffles + "}")},
        {"no shuffles", Reply::json(200, "{\"status\":\"OK\"}")},
        {"empty shuffles", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[]}")},
        {"shuffles an object", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":{}}")},
        {"group not an object", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[1]}")},
        {"no complexity", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[{\"patterns\":[]}]}")},
        {"complexity text",
         Reply::json(200,
                     "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":\"1\",\"patterns\":[]}]}")},
        {"no patterns", Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1}]}")},
        {"patterns an object",
         Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,\"patterns\":{}}]}")},
        {"entry not an object",
         Reply::json(200,
                     "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,\"patterns\":[\"x\"]}]}")},
        {"no pattern", Reply::json(200,
                                   "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                                   "\"patterns\":[{\"id\":1}]}]}")},
        {"pattern a number", Reply::json(200,
                                         "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                                         "\"patterns\":[{\"id\":1,\"pattern\":5}]}]}")},
        {"no id", Reply::json(200,
                              "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                              "\"patterns\":[{\"pattern\":\"" +
                                  pattern + "\"}]}]}")},
        {"id text", Reply::json(200,
                                "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                                "\"patterns\":[{\"id\":\"1\",\"pattern\":\"" +
                                    pattern + "\"}]}]}")},
        {"id beyond int", Reply::json(200,
                                      "{\"status\":\"OK\",\"shuffles\":[{\"complexity\":1,"
                                      "\"patterns\":[{\"id\":1e12,\"pattern\":\"" +
                                          pattern + "\"}]}]}")},
        {"a good group, then a bad one",
         Reply::json(200, "{\"status\":\"OK\",\"shuffles\":[" +
                              shuffles.substr(1, shuffles.size() - 2) +
                              ",{\"complexity\":6,\"patterns\":null}]}")},
        {"dropped connection", Reply::dropConnection()},
        {"never answers", Reply::neverAnswer()},
    };
    // Lets the reply that never comes end as a failure after half a second. It must be set before
    // the loop starts the requests.
    eng::HttpClient::instance().setTimeoutForRead(0.5);
    // One snapshot serves all cases, so damage done by one reply can't be taken for the starting
    // state of the next.
    const std::vector<std::string> before = storedCatalogue();
    for (const Case& c : cases) {
        backend.on("GET", "/shuffles_per_complexity", c.reply);
        download();
        EXPECT_EQ(outcome, false) << c.what;
        EXPECT_EQ(storedCatalogue(), before) << c.what;
    }
}

// With the server stopped the connection fails before any reply exists, yet the completion must
// still be called, or the wait in download() would fail.
TEST_F(ShuffleManagerTest, ARefusedConnectionKeepsTheCatalogue) {
    const std::vector<std::string> before = storedCatalogue();
    backend.stop();
    download();
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(storedCatalogue(), before);
}

// The reply is good and passes all checks, but the database refuses deal 903. The removal of the
// old rows and the inserts before 903 must then be undone, and the failure reported through the
// completion.
TEST_F(ShuffleManagerTest, AReplacementThatFailsMidwayKeepsTheOldCatalogue) {
    const std::vector<std::string> before = storedCatalogue();
    failInsertsOf("shuffle", "id", 903);
    backend.on("GET", "/shuffles_per_complexity", Reply::json(200, catalogueReply(sampleDeals())));
    download();
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(storedCatalogue(), before);
}

// A process that dies halfway through writing the new catalogue leaves the old one whole.
int crashHere(sqlite3* db, char**, const sqlite3_api_routines*) {
    // Registers an SQL function without arguments that ends the process with code 3. _exit runs no
    // destructors or exit handlers, so the open transaction is neither committed nor rolled back,
    // as in a real crash. The lambda captures nothing, which lets it convert to the plain function
    // pointer SQLite expects.
    return sqlite3_create_function(
        db, "crash_here", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context*, int, sqlite3_value**) { _exit(3); }, nullptr, nullptr);
}

// A child process dies during the replacement and the parent then reads the database file it left.
// Deal 901 goes in first and the trigger fires on 904, so the crash comes after the old rows were
// removed and one new row was written.
TEST_F(ShuffleManagerTest, ACrashMidwayThroughTheReplacementKeepsTheOldCatalogue) {
    const std::vector<std::string> before = storedCatalogue();
    // Makes sure there is a full catalogue to lose; an empty table would make the final comparison
    // meaningless.
    ASSERT_EQ(before.size(), 350u);
    backend.stop();                      // no server thread crosses the fork
    DatabaseManager::destroyInstance();  // nor any connection
    // In the fast style the child is forked here and goes on with the current memory, without
    // running the test program again from the start.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The extension must be registered before getInstance() opens the database, since SQLite runs
    // it only for connections opened later. If the trigger never fires, the child leaves with 0
    // instead of 3 and the check fails, so a replacement that went through can't pass as a crash.
    EXPECT_EXIT(
        {
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(crashHere));
            DatabaseManager* db = DatabaseManager::getInstance();
            // A small page cache spills the half-written table into the file before the crash.
            db->executeQuery("PRAGMA cache_size = 2");
            db->executeQuery(
                "CREATE TRIGGER crash_midway BEFORE INSERT ON shuffle WHEN NEW.id = 904 "
                "BEGIN SELECT crash_here(); END");
            shuffles()->updateWithShuffles(
                eng::VariantList{eng::VariantMap{
                    {"complexity", 1},
                    {"patterns", eng::VariantList{eng::VariantMap{{"id", 901}, {"pattern", "x"}},
                                                  eng::VariantMap{{"id", 904}, {"pattern", "y"}}}},
                }},
                nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    // Opens the database again as the next start of the game would. SQLite then discards the
    // unfinished transaction, and the old rows are back.
    relaunch();
    EXPECT_EQ(storedCatalogue(), before);
}

}  // namespace
