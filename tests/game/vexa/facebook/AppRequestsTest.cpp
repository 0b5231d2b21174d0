// The app-request store: fetched requests kept in "apprequests.plist", deleted, filtered by type.
#include "vexa/facebook/AppRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/PropertyList.h"
#include "engine/scene/Director.h"
#include "jni/vexa/facebook/RequestAndroid.h"
#include "support/GraphRequests.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "vexa/utils/FileUtils.h"

namespace {

using eng::Variant;
using eng::VariantMap;
using vexa::facebook::AppRequests;
using vexa::facebook::GraphObject;
using vexa::facebook::GraphRequest;
using vexa::facebook::Request;
using vexa::jni::RequestAndroid;
using Texts = std::vector<std::string>;

// Drives the app-request store with no platform behind it: a fetch leaves its request waiting in
// Request::_requests, and the test answers it by code through RequestAndroid::onCallback. The
// requests in a good answer are parsed and saved in apprequests.plist, then given to the
// completion, then announced by an event, and a delete is sent for each kept one. The tests follow
// this through the saved file, the waiting deletes and the event count. Codes and waiting requests
// are static, so they are cleared around each test and at each restart.
Texts idsOf(const eng::RefVector<GraphRequest>& requests) {
    Texts ids;
    for (GraphRequest* request : requests)
        ids.push_back(request->getId());
    return ids;
}

// No Java machine here: requests are not sent, but their codes and completions are kept as
// usual, and the tests answer them through the bridge as its native does.
class AppRequestsTest : public testing_support::WritableFolderTest {
  protected:
    void SetUp() override {
        testing_support::forgetGraphRequests();
        listener_ = eng::Director::instance().getEventDispatcher().addCustomEventListener(
            vexa::facebook::FacebookRequestsDidFetchNotification,
            [this](eng::CustomEvent*) { ++fetchEvents_; });
    }
    void TearDown() override {
        store_.reset();
        // The listener captures this, so it has to be gone before the fixture is destroyed.
        eng::Director::instance().getEventDispatcher().removeEventListener(listener_);
        testing_support::forgetGraphRequests();
    }

    // Made on first use, so that a test can write the file first; remade by `restart`.
    AppRequests& store() {
        if (!store_)
            store_ = std::make_unique<AppRequests>();
        return *store_;
    }
    // As at the next launch: a new store over `stored` (when given), nothing waiting.
    void restart(const VariantMap* stored = nullptr) {
        // The order counts: the old store goes first, then the file is written, and only then is
        // the new store made, so that it loads the new content. Without `stored` the existing file
        // stays and is loaded again.
        store_.reset();
        testing_support::forgetGraphRequests();
        fetchEvents_ = 0;
        if (stored) {
            ASSERT_TRUE(eng::PropertyList::write(*stored, path()));
        }
        store();
    }

    std::string path() const { return writable_.folder().file("apprequests.plist"); }
    // Reads the file and not the store, so it shows only what has really been written.
    VariantMap saved() const { return eng::PropertyList::read(path()); }
    // Fetches and answers the fetch, as the platform would.
    void fetch(int error, const std::string& json,
               const AppRequests::Completion& completion = nullptr) {
        store().fetchAppRequests(completion);
        // _requestCode is the code of the request sent last, so the answer must follow the fetch
        // directly. Handling it sends the deletes, which take the next codes.
        RequestAndroid::onCallback(RequestAndroid::_requestCode, error, json);
    }
    // The Graph paths of the deletes waiting for their answers, in the order sent.
    static Texts deletions() {
        Texts paths;
        for (Request* request : Request::_requests) {
            if (request->getMethod() == Request::DELETE)
                paths.push_back(request->getGraphPath());
        }
        return paths;
    }

    // Declared before the store, so the pool is open before the store is made and closes after it
    // is gone.
    eng::AutoreleasePool::Scope pool_;
    std::unique_ptr<AppRequests> store_;
    eng::EventListener* listener_ = nullptr;
    int fetchEvents_ = 0;
};

TEST_F(AppRequestsTest, FetchAsksForTheAppRequestsWithTheirFields) {
    store().fetchAppRequests(nullptr);
    ASSERT_EQ(Request::_requests.size(), 1u);
    // The request stays in the list until it is answered, which lets the test look at what was
    // asked.
    const Request* request = Request::_requests.back();
    EXPECT_EQ(request->getGraphPath(), "me/apprequests");
    EXPECT_EQ(request->getMethod(), Request::GET);
    EXPECT_EQ(request->getParams(),
              (VariantMap{{"fields",
                           "action_type,application,from,to,message,data,object.id,object.title,"
                           "object.type"}}));
}

TEST_F(AppRequestsTest, EachRequestIsKeptWithItsDataParsedOrLeftOut) {
    struct Case {
        const char* name;
        const char* dataMember;  // the "data" member of the fetched request, "" for none
        Variant kept;            // the kept "data"; null: left out
        const char* logged;      // the line about the data besides "data str = ..."
    };
    // The fetched data is a string whose text may itself be JSON, hence the double escaping. Text
    // that parses to an object is kept as that object, with or without "_t". Other text is dropped
    // from the kept request, whether it fails to parse or parses to a list. Empty text stays as it
    // is.
    const Case cases[] = {
        {"typed object", R"("data":"{\"_t\":2}",)", VariantMap{{"_t", 2}},
         R"(parsed data = {"_t":2})"},
        {"object without type", R"("data":"{\"city\":\"Athens\"}",)",
         VariantMap{{"city", "Athens"}},
         R"(request data with no type (be aware) {"data":"{\"city\":\"Athens\"}","id":"r1"})"},
        {"not JSON", R"("data":"gift for you",)", Variant(),
         R"(non JSON request data (cleared) {"data":"gift for you","id":"r1"})"},
        {"JSON but no object", R"("data":"[2]",)", Variant(),
         R"(non JSON request data (cleared) {"data":"[2]","id":"r1"})"},
        {"empty text", R"("data":"",)", "", "data str = "},
        {"no data", "", Variant(), "data str = "},
    };
    for (const Case& c : cases) {
        // The file of the previous case is still there with its own r1. The exact comparison below
        // therefore also shows that the new r1 replaces the old one whole, with no "data" left
        // over.
        restart();
        testing_support::LogCapture log;
        // Builds one request around the member, whose text brings its own trailing comma; with an
        // empty member the request is just its id.
        fetch(0, std::string(R"({"data":[{)") + c.dataMember + R"("id":"r1"}]})");

        VariantMap request = {{"id", "r1"}};
        // Null means that the key must be absent. The empty text is not null, so that case expects
        // a "data" key holding "".
        if (!c.kept.isNull())
            request["data"] = c.kept;
        EXPECT_EQ(saved(), (VariantMap{{"__requests__", VariantMap{{"r1", request}}}})) << c.name;
        EXPECT_EQ(log.count(std::string("AppRequests::didFetchAppRequests - ") + c.logged), 1)
            << c.name;
        ASSERT_NE(store().getRequest("r1"), nullptr) << c.name;
        EXPECT_EQ(store().getRequest("r1")->getValue(), Variant(request)) << c.name;
    }
}

TEST_F(AppRequestsTest, OnlyRequestsWhoseDataCarriesTheTypeAreFilteredByIt) {
    fetch(0, R"({"data":[{"id":"a","data":"{\"_t\":2}"},{"id":"b","data":"{\"_t\":1}"},)"
             R"({"id":"c","data":"{\"_t\":\"2\"}"},{"id":"d","data":"{\"city\":\"Pune\"}"},)"
             R"({"id":"e","data":"not json"},{"id":"f"},{"id":"g","data":"{\"_t\":0}"}]})");

    EXPECT_EQ(idsOf(store().getRequests()), (Texts{"a", "b", "c", "d", "e", "f", "g"}));
    // Request c carries its type as the text "2" and still matches, so the type is compared as a
    // number.
    EXPECT_EQ(idsOf(store().getRequests(2)), (Texts{"a", "c"}));
    EXPECT_EQ(idsOf(store().getRequests(1)), Texts{"b"});
    // Only g has a type of 0. Requests with other data, unparsed data or none (d, e, f) must not
    // pass as type 0, although a missing number would read as 0.
    EXPECT_EQ(idsOf(store().getRequests(0)), Texts{"g"});
    EXPECT_TRUE(store().getRequests(3).empty());
}

TEST_F(AppRequestsTest, EveryKeptRequestIsDeletedOnceAndTheAnswersAreNotFollowed) {
    fetch(0, R"({"data":[{"id":"r1","data":"{\"_t\":2}"},{"id":"r2","data":"x"},{"id":"r3"}]})");
    // The Graph path of a delete is the bare request id. r2 and r3 are deleted too, so a request
    // needs no usable data for that.
    EXPECT_EQ(deletions(), (Texts{"r1", "r2", "r3"}));
    EXPECT_EQ(Request::_requests.size(), 3u);  // the fetch has gone

    const VariantMap kept = saved();
    // The fetch took code 1, so the three deletes have codes 2 to 4. The middle one is answered
    // with an error, and still the file, the kept requests and the event count stay as they were.
    for (const long code : {2L, 3L, 4L})
        RequestAndroid::onCallback(code, code == 3 ? 190 : 0, "true");
    EXPECT_TRUE(Request::_requests.empty());
    EXPECT_EQ(saved(), kept);
    EXPECT_EQ(store().getRequests().size(), 3u);
    EXPECT_EQ(fetchEvents_, 1);
}

TEST_F(AppRequestsTest, CompletionGetsTheParsedRequestsAfterTheyAreKeptAndBeforeTheEvent) {
    Texts seen;
    fetch(0, R"({"data":[{"id":"r1","data":"{\"_t\":2}"},{"id":"r2","data":"x"}]})",
          [this, &seen](int error, const eng::RefVector<GraphRequest>& requests) {
              for (GraphRequest* request : requests) {
                  GraphObject* data = request->getDataObject();
                  // Each entry reads: error, id, type, number of kept requests, events so far. "0
                  // r1 2 2 0" means no error, r1 of type 2, both requests already kept and no
                  // event yet; r2 shows "-" because its data was dropped and there is no data
                  // object.
                  seen.push_back(std::to_string(error) + " " + request->getId() + " " +
                                 (data ? std::to_string(data->getInt("_t")) : "-") + " " +
                                 std::to_string(store().getRequests().size()) + " " +
                                 std::to_string(fetchEvents_));
              }
          });
    EXPECT_EQ(seen, (Texts{"0 r1 2 2 0", "0 r2 - 2 0"}));
    EXPECT_EQ(fetchEvents_, 1);
}

TEST_F(AppRequestsTest, FailedFetchKeepsAndDeletesNothingButCompletesAndAnnounces) {
    // Tells three outcomes apart: -1 if the completion never ran, -2 if it was given requests, and
    // the error code if it ran with an empty list.
    int completedWith = -1;
    testing_support::LogCapture log;
    // The answer holds a well-formed request beside the error, so this shows that the error alone
    // decides and the body is ignored.
    fetch(2500, R"({"data":[{"id":"r1"}]})",
          [&completedWith](int error, const eng::RefVector<GraphRequest>& requests) {
              completedWith = requests.empty() ? error : -2;
          });
    EXPECT_EQ(completedWith, 2500);
    EXPECT_EQ(fetchEvents_, 1);
    EXPECT_TRUE(Request::_requests.empty());
    // The file is not even created, since nothing was kept.
    EXPECT_FALSE(vexa::utils::FileUtils::isFileExist(path()));
    EXPECT_EQ(log.count("AppRequests::fetchAppRequests - callback error = 2500"), 1);

    // An empty answer saves nothing either.
    fetch(0, R"({"data":[]})");
    EXPECT_FALSE(vexa::utils::FileUtils::isFileExist(path()));
    EXPECT_EQ(fetchEvents_, 2);
}

TEST_F(AppRequestsTest, KeptRequestsOutliveTheRunAndARefetchReplacesTheSameId) {
    fetch(0, R"({"data":[{"id":"r1","message":"old"},{"id":"r2"}]})");
    // Restarts without a given content, so the new store can know r1 and r2 only from the file
    // saved by the fetch.
    restart();
    EXPECT_EQ(idsOf(store().getRequests()), (Texts{"r1", "r2"}));

    // A fetch adds to the kept requests and does not replace the whole set: r2 is missing from
    // this answer but stays, r1 takes the new message and r3 is added.
    fetch(0, R"({"data":[{"id":"r1","message":"new"},{"id":"r3"}]})");
    EXPECT_EQ(idsOf(store().getRequests()), (Texts{"r1", "r2", "r3"}));
    EXPECT_EQ(saved()["__requests__"].asMap().at("r1"),
              Variant(VariantMap{{"id", "r1"}, {"message", "new"}}));
}

TEST_F(AppRequestsTest, ClearingARequestOrPurgingSavesAtOnce) {
    const VariantMap stored = {
        {"__requests__", VariantMap{{"r1", VariantMap{{"id", "r1"}}},
                                    {"r2", VariantMap{{"id", "r2"}}},
                                    {"r3", VariantMap{{"id", "r3"}}}}},
        {"other", "kept"},
    };
    restart(&stored);
    store().clearRequest("r2");
    EXPECT_EQ(idsOf(store().getRequests()), (Texts{"r1", "r3"}));
    store().clearRequest(store().getRequest("r1"));
    // A null request is accepted and changes nothing.
    store().clearRequest(nullptr);
    // No save is asked for here, so each clear has written the file itself. The unrelated "other"
    // entry goes through the rewriting unharmed.
    EXPECT_EQ(saved(), (VariantMap{{"__requests__", VariantMap{{"r3", VariantMap{{"id", "r3"}}}}},
                                   {"other", "kept"}}));
    EXPECT_EQ(store().getRequest("r1"), nullptr);

    // Purging removes the "__requests__" entry as a whole instead of leaving an empty map, and the
    // entries beside it remain.
    store().purgeData();
    EXPECT_EQ(saved(), (VariantMap{{"other", "kept"}}));
    EXPECT_TRUE(store().getRequests().empty());
    EXPECT_TRUE(store().getRequests(2).empty());
}

TEST_F(AppRequestsTest, RequestWithAnIdThatIsNotPlainIsNeitherKeptNorDeleted) {
    testing_support::LogCapture log;
    // An id becomes the Graph path of the delete, so one with a slash would name something other
    // than a request. Four are skipped, for a slash, for "../", for being empty and for being
    // absent, each with its own log line. Digits with an underscore are accepted, and one skipped
    // request does not stop those after it.
    fetch(0, R"({"data":[{"id":"me/permissions"},{"id":"../r"},{"id":""},{"message":"no id"},)"
             R"({"id":"123_456"}]})");
    EXPECT_EQ(deletions(), Texts{"123_456"});
    EXPECT_EQ(
        saved(),
        (VariantMap{{"__requests__", VariantMap{{"123_456", VariantMap{{"id", "123_456"}}}}}}));
    EXPECT_EQ(log.count("AppRequests::didFetchAppRequests - request with an unusable id skipped"),
              4);
}

}  // namespace
