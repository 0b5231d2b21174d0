// Graph requests crossing into the Java stand-in, and its answers through the native.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "engine/base/AutoreleasePool.h"
#include "jni/vexa/facebook/RequestAndroid.h"
#include "support/GraphRequests.h"
#include "support/LogCapture.h"
#include "vexa/facebook/Request.h"

namespace {

using jni_testing::JniTest;
using testing_support::LogCapture;
using vexa::facebook::GraphObject;
using vexa::facebook::GraphRequest;
using vexa::facebook::GraphScore;
using vexa::facebook::GraphUser;
using vexa::facebook::Request;
using vexa::jni::RequestAndroid;
using Texts = std::vector<std::string>;

// Ids (or, for scores, "id:score") of what a list completion received, copied while it ran.
struct ListAnswer {
    // No test expects -100, so a completion that never ran cannot pass for one that reported 0,
    // 190 or -1.
    int error = -100;
    Texts items;
    // Counted because a second run overwrites error and items and would leave no other trace.
    int runs = 0;
};

// Waiting requests and the code counter outlive a single test, so they are cleared before and
// after each one. Tests rely on this: the first request executed gets code 1, the next 2, and
// answers are addressed by those numbers.
class GraphRequestTest : public JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        testing_support::forgetGraphRequests();
    }
    void TearDown() override {
        // A request still waiting here may hold a completion that refers to locals of the finished
        // test body, so it is forgotten before any later answer can run it.
        testing_support::forgetGraphRequests();
        JniTest::TearDown();
    }

    // The completion keeps a reference to `answer`, which must therefore outlive the request. Ids
    // are copied as text because nothing here keeps the users alive once the completion returns.
    static Request::ListCompletion<GraphUser> usersInto(ListAnswer& answer) {
        return [&answer](int error, const eng::RefVector<GraphUser>& users) {
            answer.error = error;
            // Items show the last run alone: a wrongly accepted second answer replaces the ids
            // instead of adding to them.
            answer.items.clear();
            for (GraphUser* user : users)
                answer.items.push_back(user->getId());
            ++answer.runs;
        };
    }

    // Members are destroyed in reverse order, so pool_ drains before this guard deletes a session
    // the test installed and puts the start-up one back.
    jni_testing::ScopedStartupSession startupSession_;
    // Holds the requests the factories return until the fixture is destroyed. Tests that count
    // objects or references open an inner scope to see them drain earlier.
    eng::AutoreleasePool::Scope pool_;
};

// Compares the one call recorded on the Java side as text: code, path, parameters as a Bundle, and
// the method number, which is 0 for a GET, 1 for posting a score and 2 for a delete.
TEST_F(GraphRequestTest, EachFactoryCrossesWithItsPathParamsAndMethod) {
    struct Case {
        const char* name;
        std::function<Request*()> make;
        const char* call;
    };
    const Case cases[] = {
        {"me", [] { return Request::requestForMe(nullptr); },
         R"(com/vexa/facebook/Request.request(1, "me", Bundle{}, 0))"},
        {"friends", [] { return Request::requestForFriends(nullptr); },
         R"(com/vexa/facebook/Request.request(1, "me/friends", Bundle{fields="id,name,installed,first_name,last_name"}, 0))"},
        {"delete", [] { return Request::requestForDelete("1234_5678", nullptr); },
         R"(com/vexa/facebook/Request.request(1, "1234_5678", Bundle{}, 2))"},
        {"scores", [] { return Request::requestForScores(nullptr); },
         R"(com/vexa/facebook/Request.request(1, "stand-in-app/scores", Bundle{}, 0))"},
        {"my score", [] { return Request::requestForMyScore(nullptr); },
         R"(com/vexa/facebook/Request.request(1, "me/score", Bundle{}, 0))"},
        {"app requests", [] { return Request::requestForAppRequests(nullptr); },
         R"(com/vexa/facebook/Request.request(1, "me/apprequests", Bundle{fields="action_type,application,from,to,message,data,object.id,object.title,object.type"}, 0))"},
        {"post score", [] { return Request::requestForPostScore(1200, nullptr); },
         R"(com/vexa/facebook/Request.request(1, "me/scores", Bundle{score="1200"}, 1))"},
        {"own parameters",
         [] {
             // The number 5 is expected as the text "5", like the string beside it: parameter
             // values reach the Bundle as strings.
             return Request::create("me/photos", eng::VariantMap{{"limit", 5}, {"type", "big"}},
                                    Request::GET, nullptr);
         },
         R"(com/vexa/facebook/Request.request(1, "me/photos", Bundle{limit="5", type="big"}, 0))"},
    };
    for (const Case& c : cases) {
        // Starts the codes at 1 again, and the reset below drops the calls recorded so far.
        // Without both, the second case would see two calls, the later one with code 2.
        testing_support::forgetGraphRequests();
        platform().reset();
        Request* request = c.make();
        ASSERT_NE(request, nullptr) << c.name;
        request->execute();
        EXPECT_EQ(platform().recordedCalls(), Texts{c.call}) << c.name;
    }
}

TEST_F(GraphRequestTest, ScoresOfASessionWithoutApplicationIdAssertAndAskForScoresAlone) {
    platform().initSession(1, "", {});
    LogCapture capture;
    Request::requestForScores(nullptr)->execute();
    // The assertion only logs. Execution goes on, so the request still crosses to Java below.
    EXPECT_EQ(capture.count("Assert failed: Request::requestForScores - check your code sir"), 1);
    EXPECT_EQ(platform().recordedCalls(),
              Texts{R"(com/vexa/facebook/Request.request(1, "/scores", Bundle{}, 0))"});
}

TEST_F(GraphRequestTest, CodesCountFromOneAndTheLogCountsTheExecutingRequests) {
    LogCapture capture;
    Request::requestForMe(nullptr)->execute();
    Request::requestForMyScore(nullptr)->execute();
    // Takes request 1 off the executing list. The third execute therefore logs 2 requests again,
    // not 3, while its code still moves on to 3.
    platform().answerRequest(1, 0, "{}");
    Request::requestForMe(nullptr)->execute();

    // The whole log is compared, so an extra, missing or reordered line fails as well.
    const Texts expected = {
        "Request::execute - executing 1 request(s)",
        "RequestAndroid::execute - executing request #1...",
        "Request::execute - executing 2 request(s)",
        "RequestAndroid::execute - executing request #2...",
        "Request_nativeCallback - error = 0",
        "Request_nativeCallback - Result = {}",
        "Request::execute - executing 2 request(s)",
        "RequestAndroid::execute - executing request #3...",
    };
    EXPECT_EQ(capture.lines(), expected);
    const Texts calls = platform().recordedCalls();
    // Stops the test when a call is missing, because the next lines index into the vector.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], R"(com/vexa/facebook/Request.request(2, "me/score", Bundle{}, 0))");
    EXPECT_EQ(calls[2], R"(com/vexa/facebook/Request.request(3, "me", Bundle{}, 0))");
}

TEST_F(GraphRequestTest, ListAnswersGiveTheDataArrayOrAnEmptyListWithTheError) {
    struct Case {
        const char* name;
        int error;
        const char* json;
        Texts ids;
    };
    // With error 0, a missing array, a wrong type and text that is no JSON all give an empty list
    // and still report 0. With error 190 the user in the JSON is dropped, so a failure never
    // delivers items.
    const Case cases[] = {
        {"three users",
         0,
         R"({"data":[{"id":"1","name":"Ann"},{"id":"2","name":"Bo"},{"id":"3","name":"Cy"}]})",
         {"1", "2", "3"}},
        {"no data", 0, R"({"paging":{}})", {}},
        {"data not an array", 0, R"({"data":{"id":"1"}})", {}},
        {"not JSON", 0, "<html>", {}},
        {"failure with users", 190, R"({"data":[{"id":"1"}]})", {}},
    };
    for (const Case& c : cases) {
        testing_support::forgetGraphRequests();
        ListAnswer answer;
        Request::requestForFriends(usersInto(answer))->execute();
        platform().answerRequest(1, c.error, c.json);
        EXPECT_EQ(answer.runs, 1) << c.name;
        EXPECT_EQ(answer.error, c.error) << c.name;
        EXPECT_EQ(answer.items, c.ids) << c.name;
    }
}

TEST_F(GraphRequestTest, ScoreAndAppRequestListsHoldTheirGraphKinds) {
    Texts scores;
    Request::requestForMyScore([&scores](int, const eng::RefVector<GraphScore>& list) {
        for (GraphScore* score : list) {
            // A score may come without a user: the second entry below has none and gives "-:20".
            // Its score arrives as the text "20" and is read as a number.
            GraphUser* user = score->getUser();
            scores.push_back((user ? user->getName() : "-") + ":" +
                             std::to_string(score->getScore()));
        }
    })->execute();
    Texts requests;
    Request::requestForAppRequests([&requests](int, const eng::RefVector<GraphRequest>& list) {
        for (GraphRequest* request : list)
            requests.push_back(request->getId() + ":" + request->getDataString());
    })->execute();

    platform().answerRequest(
        1, 0, R"({"data":[{"user":{"id":"7","name":"Ann"},"score":1500},{"score":"20"}]})");
    // The data field is JSON inside a string. It comes out with one level of escaping removed and
    // otherwise unparsed, and as empty text for r2, which has no such field.
    platform().answerRequest(2, 0, R"({"data":[{"id":"r1","data":"{\"_t\":2}"},{"id":"r2"}]})");
    EXPECT_EQ(scores, (Texts{"Ann:1500", "-:20"}));
    EXPECT_EQ(requests, (Texts{R"(r1:{"_t":2})", "r2:"}));
}

TEST_F(GraphRequestTest, OwnUserAnswerGivesTheUserOnSuccessAndNullOnFailure) {
    struct Case {
        const char* name;
        int error;
        const char* json;
        bool user;
        const char* id;
        const char* userName;
    };
    // The error alone decides whether there is a user. Unreadable text with error 0 still gives
    // one, with empty id and name, while error 100 gives null.
    const Case cases[] = {
        {"profile", 0, R"({"id":"42","name":"Zoë Traveller"})", true, "42", "Zoë Traveller"},
        {"not JSON", 0, "not json", true, "", ""},
        {"failure", 100, R"({"error":{"message":"expired"}})", false, "", ""},
    };
    for (const Case& c : cases) {
        testing_support::forgetGraphRequests();
        int error = -100;
        bool gotUser = false;
        std::string id;
        std::string name;
        Request::requestForMe([&](int e, GraphUser* user) {
            error = e;
            // Tells the unreadable answer from the failure, since id and name are empty in both.
            gotUser = user != nullptr;
            if (user) {
                id = user->getId();
                name = user->getName();
            }
        })->execute();
        platform().answerRequest(1, c.error, c.json);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(gotUser, c.user) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
        EXPECT_EQ(name, c.userName) << c.name;
    }
}

TEST_F(GraphRequestTest, PostAndDeleteSucceedExactlyOnErrorZero) {
    struct Answer {
        int error;
        bool success;
        bool operator==(const Answer& other) const {
            return error == other.error && success == other.success;
        }
    };
    std::vector<Answer> answers;
    const auto record = [&answers](int error, bool success) {
        answers.push_back({error, success});
    };
    // One recorder serves all three requests, so only the order of the answers, codes 1, 2 and 3,
    // tells them apart.
    Request::requestForPostScore(1200, record)->execute();
    Request::requestForDelete("r1", record)->execute();
    Request::requestForPostScore(1300, record)->execute();
    // The result texts differ in shape on purpose: an object, a bare true and an empty object.
    // Success must follow from the error alone.
    platform().answerRequest(1, 0, R"({"success":true})");
    platform().answerRequest(2, 0, "true");
    platform().answerRequest(3, 2500, "{}");
    EXPECT_EQ(answers, (std::vector<Answer>{{0, true}, {0, true}, {2500, false}}));
}

TEST_F(GraphRequestTest, CodeNeverIssuedOrAlreadyCompletedChangesNothing) {
    ListAnswer answer;
    Request::requestForFriends(usersInto(answer))->execute();
    // (1L << 32) + 1 becomes 1 when cut to 32 bits, so it would reach the waiting request if the
    // code were narrowed anywhere on the way. The shift needs a 64-bit long.
    for (const long code : {0L, 2L, 99L, -1L, (1L << 32) + 1}) {
        platform().answerRequest(code, 0, R"({"data":[{"id":"9"}]})");
        EXPECT_EQ(answer.runs, 0) << code;
    }
    // The stray codes must not use up the entry either, or the genuine answer below would find
    // nothing.
    EXPECT_EQ(RequestAndroid::_callbacks.size(), 1u);
    EXPECT_EQ(Request::_requests.size(), 1u);

    platform().answerRequest(1, 0, R"({"data":[{"id":"9"}]})");
    platform().answerRequest(1, 0, R"({"data":[{"id":"10"}]})");
    EXPECT_EQ(answer.runs, 1);
    EXPECT_EQ(answer.items, Texts{"9"});
    EXPECT_TRUE(RequestAndroid::_callbacks.empty());
    EXPECT_TRUE(Request::_requests.empty());
}

TEST_F(GraphRequestTest, RequestWithoutCompletionIsKeptUntilItsAnswerThenReleased) {
    // The session and other objects are already alive, so the test looks at differences from this
    // count.
    const long before = eng::Object::liveCount();
    {
        eng::AutoreleasePool::Scope frame;
        Request::create("me")->execute();
    }
    // The frame's pool has drained: only the executing list holds the request.
    EXPECT_EQ(eng::Object::liveCount(), before + 1);
    ASSERT_EQ(Request::_requests.size(), 1u);
    EXPECT_EQ(RequestAndroid::_callbacks.count(1), 1u);

    {
        // Lets go of whatever the answer puts into the pool before the objects are counted again.
        eng::AutoreleasePool::Scope frame;
        platform().answerRequest(1, 0, R"({"id":"42"})");
    }
    EXPECT_TRUE(Request::_requests.empty());
    EXPECT_EQ(eng::Object::liveCount(), before);
}

TEST_F(GraphRequestTest, ExecutingAWaitingRequestAssertsAndEachAnswerLetsOneExecutionGo) {
    int runs = 0;
    Request* request = nullptr;
    {
        // When this scope closes, the pool's own reference is gone. The count of 2 afterwards
        // comes from the two executions, which also keep the raw pointer usable.
        eng::AutoreleasePool::Scope frame;
        request = Request::create("me", {}, Request::GET, [&runs](int, GraphObject*) { ++runs; });
        request->execute();
        LogCapture capture;
        request->execute();
        EXPECT_EQ(capture.count("Assert failed: Fix me"), 1);
    }
    EXPECT_EQ(request->referenceCount(), 2u);  // once per execution
    EXPECT_EQ(platform().recordedCalls().size(), 2u);

    // The later answer first: the earlier execution must still hold the request.
    platform().answerRequest(2, 0, "{}");
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(Request::_requests.size(), 1u);
    // Answer 2 gave back one of the two references, and the other belongs to the execution still
    // waiting under code 1.
    EXPECT_EQ(request->referenceCount(), 1u);
    platform().answerRequest(1, 0, "{}");
    EXPECT_EQ(runs, 2);
    // The last execution's reference went with that answer, so `request` is not read from here on.
    EXPECT_TRUE(Request::_requests.empty());
}

TEST_F(GraphRequestTest, AnsweredRequestCanBeSentAgainWithANewCode) {
    int runs = 0;
    Request* request =
        Request::create("me", {}, Request::GET, [&runs](int, GraphObject*) { ++runs; });
    // No inner pool is opened here: the fixture's pool keeps the request alive between its answer
    // and the second execute.
    request->execute();
    platform().answerRequest(1, 0, "{}");
    request->execute();
    // Repeats the spent code on purpose. The second execution waits under code 2, so a stale
    // answer must not complete it.
    platform().answerRequest(1, 0, "{}");
    EXPECT_EQ(runs, 1);
    platform().answerRequest(2, 0, "{}");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(Request::_requests.empty());
}

TEST_F(GraphRequestTest, ARequestThePlatformRejectsEndsAtOnceAsAFailure) {
    ListAnswer answer;
    const long before = eng::Object::liveCount();
    {
        eng::AutoreleasePool::Scope frame;
        LogCapture capture;
        // Makes the next recorded Java call throw, so the request fails inside execute and never
        // gets an answer.
        platform().failNextCall("no network stack");
        Request::requestForFriends(usersInto(answer))->execute();
        EXPECT_EQ(capture.count("RequestAndroid::execute - Java exception: "
                                "java.lang.IllegalStateException: no network stack"),
                  1);
    }
    EXPECT_EQ(answer.runs, 1);
    // No answer was given, so -1 comes from execute itself, which ran the completion before it
    // returned.
    EXPECT_EQ(answer.error, -1);
    EXPECT_EQ(answer.items, Texts{});
    EXPECT_TRUE(Request::_requests.empty());
    EXPECT_TRUE(RequestAndroid::_callbacks.empty());
    EXPECT_EQ(eng::Object::liveCount(), before);  // the request was let go

    // A late answer under the rejected code finds nothing; the next request runs as usual.
    platform().answerRequest(1, 0, R"({"data":[{"id":"9"}]})");
    // The rejected request used up code 1, so this one is answered under code 2.
    Request::requestForFriends(usersInto(answer))->execute();
    platform().answerRequest(2, 0, R"({"data":[{"id":"5"}]})");
    EXPECT_EQ(answer.runs, 2);
    EXPECT_EQ(answer.items, Texts{"5"});
}

TEST_F(GraphRequestTest, CompletionMaySendTheNextRequest) {
    // Outlives the first completion, which only captures a reference to it; the second completion
    // fills it later.
    ListAnswer second;
    Request::requestForMe([&second](int, GraphUser*) {
        // Executes while the answer to request 1 is still being handled, so the waiting lists
        // change under that handling.
        Request::requestForFriends(usersInto(second))->execute();
    })->execute();
    platform().answerRequest(1, 0, R"({"id":"42"})");
    EXPECT_EQ(RequestAndroid::_callbacks.count(2), 1u);
    platform().answerRequest(2, 0, R"({"data":[{"id":"5"}]})");
    EXPECT_EQ(second.items, Texts{"5"});
}

}  // namespace
