// The app-request store driven by the platform: the fetch, the deletes and their answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/PropertyList.h"
#include "support/GraphRequests.h"
#include "support/TempDir.h"
#include "vexa/facebook/AppRequests.h"
#include "vexa/facebook/Request.h"

namespace {

using jni_testing::JniTest;
using vexa::facebook::AppRequests;
using vexa::facebook::GraphRequest;
using Texts = std::vector<std::string>;

// The call as the platform records it. The leading 1 is the request's number, by which
// answerRequest later addresses it, and the last argument is 0 for this fetch where the deletes
// have 2. The adjacent literals join into one line.
const char* const kFetch =
    R"(com/vexa/facebook/Request.request(1, "me/apprequests", Bundle{fields="action_type,)"
    R"(application,from,to,message,data,object.id,object.title,object.type"}, 0))";

class AppRequestsCrossingTest : public JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        // The pending requests live in a static container shared by all tests, so they are cleared
        // before and after each one. Teardown does it ahead of the base class, mirroring the
        // setup.
        testing_support::forgetGraphRequests();
    }
    void TearDown() override {
        testing_support::forgetGraphRequests();
        JniTest::TearDown();
    }

    std::string path() const { return writable_.folder().file("apprequests.plist"); }

    // Members are destroyed in reverse order, so the pool scope ends while the writable folder is
    // still in place.
    testing_support::ScopedWritableFolder writable_;
    eng::AutoreleasePool::Scope pool_;
};

TEST_F(AppRequestsCrossingTest, FetchCrossesThenEachKeptRequestIsDeletedOnFacebook) {
    AppRequests store;
    int completed = 0;
    store.fetchAppRequests([&completed](int error, const eng::RefVector<GraphRequest>& requests) {
        // A good call adds 1 and a bad one 100, so a total of 1 proves a single call with no error
        // and three requests.
        completed += error == 0 && requests.size() == 3 ? 1 : 100;
    });
    EXPECT_EQ(platform().recordedCalls(), Texts{kFetch});

    // The three entries carry JSON data, text that is not JSON and no data at all. All of them are
    // kept, and each is deleted by its id.
    platform().answerRequest(1, 0,
                             R"({"data":[{"id":"111_42","data":"{\"_t\":2}","message":"A gift"},)"
                             R"({"id":"222_42","data":"not json"},{"id":"333_42"}]})");
    EXPECT_EQ(completed, 1);
    const Texts expected = {
        kFetch,
        R"(com/vexa/facebook/Request.request(2, "111_42", Bundle{}, 2))",
        R"(com/vexa/facebook/Request.request(3, "222_42", Bundle{}, 2))",
        R"(com/vexa/facebook/Request.request(4, "333_42", Bundle{}, 2))",
    };
    EXPECT_EQ(platform().recordedCalls(), expected);
    EXPECT_EQ(vexa::facebook::Request::_requests.size(), 3u);

    // The deletes' answers, good or bad, only let the requests go.
    const eng::VariantMap kept = eng::PropertyList::read(path());
    platform().answerRequest(2, 0, R"({"success":true})");
    platform().answerRequest(3, 100, R"({"error":{"message":"unknown"}})");
    platform().answerRequest(4, 0, "true");
    EXPECT_TRUE(vexa::facebook::Request::_requests.empty());
    // Still the fetch and three deletes: the failed delete of request 3 is not sent again.
    EXPECT_EQ(platform().recordedCalls().size(), 4u);
    EXPECT_EQ(eng::PropertyList::read(path()), kept);
    // Only the first entry has 2 as the _t value in its data, so it alone is returned.
    ASSERT_EQ(store.getRequests(2).size(), 1u);
    EXPECT_EQ(store.getRequests(2).front()->getString("message"), "A gift");
    EXPECT_EQ(completed, 1);
}

TEST_F(AppRequestsCrossingTest, FailedFetchDeletesNothing) {
    AppRequests store;
    store.fetchAppRequests(nullptr);
    // The answer has an entry as well as an error code; the error decides, so the entry is neither
    // stored nor deleted. The null callback has to be tolerated on this path.
    platform().answerRequest(1, 190, R"({"data":[{"id":"111_42"}]})");
    EXPECT_EQ(platform().recordedCalls(), Texts{kFetch});
    EXPECT_TRUE(vexa::facebook::Request::_requests.empty());
    EXPECT_TRUE(store.getRequests().empty());
}

}  // namespace
