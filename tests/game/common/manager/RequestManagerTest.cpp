// The request layer against the loopback backend: what goes on the wire, what the callback gets.
#include "common/manager/core/RequestManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/manager/core/AuthManager.h"
#include "engine/base/MainThread.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "support/MainThreadPump.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using testing_support::pumpMainThreadUntil;
using testing_support::RecordedRequest;
using testing_support::Reply;
using testing_support::TestBackend;

// Waiting ends as soon as its condition holds, so this bound costs time just when an answer fails
// to come.
constexpr double kPatience = 20.0;  // real seconds a network test waits at most

using Lines = std::vector<std::pair<std::string, std::string>>;

// What one callback saw.
struct Outcome {
    // A default Outcome stands for a callback that did not come. Its code 0 would pass for a
    // transport failure, so exchange records a test failure of its own in that case.
    int code = 0;
    // Tells a null reply pointer from a map that is merely empty, since send stores an empty map
    // for both.
    bool hadMap = false;
    eng::VariantMap reply;
};

// The cast to unsigned char is needed because std::tolower has undefined behaviour for a negative
// char.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The header lines the caller chose: all but those the HTTP client always writes itself.
Lines callerHeaders(const RecordedRequest& request) {
    // Names come out in lower case, values untouched, in the order received. Comparing the result
    // with a full expected list also catches a header nobody asked for.
    Lines lines;
    for (const auto& [name, value] : request.headers) {
        const std::string lower = lowerCase(name);
        if (lower != "host" && lower != "accept" && lower != "content-length")
            lines.emplace_back(lower, value);
    }
    return lines;
}

// Runs the real RequestManager against a backend in the same process. send starts a request, its
// callback appends to outcomes, and waitForOutcomes pumps the main thread until enough have
// arrived; exchange joins the three steps for one request. The callbacks capture the fixture, so
// none may run after it is gone.
class RequestManagerTest : public testing_support::WritableFolderTest {
  protected:
    void SetUp() override {
        // The test thread takes the part of the main thread, where waitForOutcomes later pumps the
        // callbacks.
        eng::MainThread::adoptCurrentThread();
        ASSERT_TRUE(backend.start());
        // The address is read after start has succeeded; a failed start leaves SetUp before this
        // line and the test body is skipped.
        RequestManager::getInstance()->setBaseURL(backend.baseUrl());
    }

    void TearDown() override {
        // The client goes first and the drain follows, so callbacks still waiting in the
        // main-thread queue run while outcomes exists.
        eng::HttpClient::destroyInstance();
        eng::MainThread::drain();
        // The manager is a singleton and would carry this test's backend address into the next
        // test.
        RequestManager::getInstance()->setBaseURL("");
    }

    void send(const char* path, RequestMethod method, const std::string& body = "") {
        RequestManager::getInstance()->jsonRequest(
            path, method, body, [this](const eng::VariantMap* reply, int code) {
                // The map is copied, so a test can look at it after the callback has returned
                // without relying on the pointer.
                outcomes.push_back({code, reply != nullptr, reply ? *reply : eng::VariantMap()});
            });
    }

    // Counts what has gathered since outcomes was last cleared, and accepts more than count; a
    // test that must rule out extra callbacks checks the size itself.
    bool waitForOutcomes(std::size_t count) {
        return pumpMainThreadUntil([&] { return outcomes.size() >= count; }, kPatience);
    }

    // One request there and back.
    Outcome exchange(const char* path, RequestMethod method, const std::string& body = "") {
        // Without this an outcome of an earlier exchange would satisfy the wait at once.
        outcomes.clear();
        send(path, method, body);
        EXPECT_TRUE(waitForOutcomes(1));
        // After a timeout the vector is empty and back() would be undefined, hence the default
        // Outcome.
        return outcomes.empty() ? Outcome{} : outcomes.back();
    }

    RecordedRequest lastRequest() const {
        std::vector<RecordedRequest> received = backend.requests();
        return received.empty() ? RecordedRequest{} : received.back();
    }

    TestBackend backend;
    std::vector<Outcome> outcomes;
};

struct MethodCase {
    RequestMethod method;
    const char* name;
    // The body is handed to jsonRequest in each case; this says whether it should reach the wire.
    bool sendsBody;
};

const MethodCase kMethods[] = {
    {RequestMethod::GET, "GET", false},
    {RequestMethod::POST, "POST", true},
    {RequestMethod::PUT, "PUT", false},
    {RequestMethod::DELETE, "DELETE", false},
};

struct SessionCase {
    const char* name;
    // A plain function pointer suffices because the lambdas in the table capture nothing; they act
    // on the AuthManager singleton.
    void (*prepare)();
    bool sendsToken;
};

// The rows run in this order on one store, so the row that prepares nothing has to come first,
// before a token is written. The last row stores a token so that logout has one to remove.
const SessionCase kSessions[] = {
    {"fresh install", [] {}, false},
    {"token stored", [] { AuthManager::getInstance()->setAuthToken("tok-123"); }, true},
    {"empty token stored", [] { AuthManager::getInstance()->setAuthToken(""); }, false},
    {"logged out",
     [] {
         AuthManager::getInstance()->setAuthToken("tok-123");
         AuthManager::getInstance()->logout();
     },
     false},
};

TEST_F(RequestManagerTest, SendsTheMethodPathSessionLineAndBodyExactly) {
    backend.setDefaultReply(Reply::json(200, "{\"status\":\"OK\"}"));
    const std::string body = "{\"device_id\":\"d-1\",\"time_zone\":5}";
    for (const SessionCase& session : kSessions) {
        session.prepare();
        for (const MethodCase& c : kMethods) {
            SCOPED_TRACE(std::string(session.name) + " " + c.name);
            // Makes the count of one below apply to this exchange alone: the loops run 4 sessions
            // by 4 methods, 16 requests in all.
            backend.clearRequests();
            exchange("/app_user_login", c.method, body);

            ASSERT_EQ(backend.requestCount(), 1u);
            RecordedRequest received = lastRequest();
            EXPECT_EQ(received.method, c.name);
            EXPECT_EQ(received.path, "/app_user_login");
            EXPECT_EQ(received.query, "");
            EXPECT_EQ(received.body, c.sendsBody ? body : "");
            // The session line is the sole header expected beyond the client's own, so a content
            // type added to a POST would fail here too.
            const Lines expected =
                session.sendsToken ? Lines{{"session-token", "tok-123"}} : Lines{};
            EXPECT_EQ(callerHeaders(received), expected);
        }
    }
}

TEST_F(RequestManagerTest, APostBodyEndsAtItsFirstZeroByte) {
    // The length 9 is 5 characters, the zero byte and 3 more. Without it the string constructor
    // itself would stop at the zero and the test would prove nothing.
    exchange("/save_game_log", RequestMethod::POST, std::string("[1,2]\0[3]", 9));
    EXPECT_EQ(lastRequest().body, "[1,2]");
}

// Stored before tokens were checked, or by hand: the request goes without it. A token too long
// for a header line made the HTTP client refuse every request for good.
TEST_F(RequestManagerTest, AStoredTokenThatCannotBeSentIsLeftOutAndTheRequestGoesThrough) {
    const std::string tokens[] = {"tok\r\nX-Injected: 1", std::string(1024 * 1024, 'a')};
    for (const std::string& token : tokens) {
        SCOPED_TRACE(token.substr(0, 12));
        // Written straight to the store, bypassing setAuthToken, so that the check made when
        // sending is the one under test.
        eng::KeyValueStore::instance().setString("authToken", token);
        backend.clearRequests();
        const Outcome outcome = exchange("/save_gift_log", RequestMethod::POST, "[]");
        EXPECT_EQ(outcome.code, 404);  // the unscripted route's reply: it went through
        ASSERT_EQ(backend.requestCount(), 1u);
        EXPECT_TRUE(callerHeaders(lastRequest()).empty());
    }
}

TEST_F(RequestManagerTest, TheLongestSendableTokenReachesTheBackendWhole) {
    const std::string longest(AuthManager::kMaxSessionTokenLength, 't');
    ASSERT_TRUE(AuthManager::getInstance()->setAuthToken(longest));
    const Outcome outcome = exchange("/save_gift_log", RequestMethod::POST, "[]");
    EXPECT_EQ(outcome.code, 404);
    EXPECT_EQ(callerHeaders(lastRequest()), (Lines{{"session-token", longest}}));
}

struct ReplyCase {
    const char* name;
    int status;
    std::string body;
    int expectedCode;
    eng::VariantMap expectedReply;
};

TEST_F(RequestManagerTest, ParsesRepliesFromOneTo399AndEmptiesTheMapOtherwise) {
    const eng::VariantMap ok{{"status", "OK"}, {"n", 2}};
    // Unparsable text turns a 200 into 999, while valid JSON whose root is not an object keeps its
    // 200 with an empty map. From 400 on the map stays empty even when the body is a good object.
    const ReplyCase cases[] = {
        {"object", 200, "{\"status\":\"OK\",\"n\":2}", 200, ok},
        {"created", 201, "{\"status\":\"OK\",\"n\":2}", 201, ok},
        {"redirect with JSON", 302, "{\"status\":\"OK\",\"n\":2}", 302, ok},
        {"highest good code", 399, "{\"status\":\"OK\",\"n\":2}", 399, ok},
        {"nested members",
         200,
         "{\"a\":{\"b\":[1,2.5,\"x\"]}}",
         200,
         {{"a", eng::VariantMap{{"b", eng::VariantList{1, 2.5, "x"}}}}}},
        {"not JSON", 200, "OK", 999, {}},
        {"empty body", 200, "", 999, {}},
        {"truncated", 200, "{\"status\":\"OK\"", 999, {}},
        {"nested too deep", 200, std::string(100000, '['), 999, {}},
        {"array root", 200, "[{\"status\":\"OK\"}]", 200, {}},
        {"scalar root", 200, "\"OK\"", 200, {}},
        {"client error with JSON", 400, "{\"status\":\"OK\"}", 400, {}},
        {"not found", 404, "", 404, {}},
        {"server error", 500, "{\"status\":\"ERROR\"}", 500, {}},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/shuffles_per_complexity", Reply::json(c.status, c.body));
        Outcome outcome = exchange("/shuffles_per_complexity", RequestMethod::GET);
        EXPECT_EQ(outcome.code, c.expectedCode);
        EXPECT_TRUE(outcome.hadMap);
        EXPECT_EQ(outcome.reply, c.expectedReply);
    }
}

TEST_F(RequestManagerTest, AnHttpErrorWritesTheErrorLineToStandardOutput) {
    backend.on("POST", "/iap_validation", Reply::json(503, "{}"));
    testing::internal::CaptureStdout();
    exchange("/iap_validation", RequestMethod::POST, "{}");
    // Nothing follows the prefix for an HTTP error; a transport failure, tested below, prints a
    // message after it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Http: Error: \n");
}

struct TransportCase {
    const char* name;
    Reply reply;
};

TEST_F(RequestManagerTest, TransportFailuresGiveACodeBelowOneAndAnEmptyMap) {
    // Ends the case that gets no answer after half a second, well inside kPatience.
    eng::HttpClient::instance().setTimeoutForRead(0.5);
    const TransportCase cases[] = {
        {"dropped connection", Reply::dropConnection()},
        {"never answers", Reply::neverAnswer()},
        {"reply beyond the client's limit",
         Reply::json(200, "\"" + std::string(64u * 1024u * 1024u, 'x') + "\"")},
    };
    for (const TransportCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", "/save_user_balance_info", c.reply);
        testing::internal::CaptureStdout();
        Outcome outcome = exchange("/save_user_balance_info", RequestMethod::POST, "[]");
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_LT(outcome.code, 1);
        EXPECT_TRUE(outcome.hadMap);
        EXPECT_TRUE(outcome.reply.empty());
        EXPECT_EQ(printed.rfind("Http: Error: ", 0), 0u);
        // The bare line has 14 characters, so a longer output means that a message follows the
        // prefix.
        EXPECT_GT(printed.size(), std::string("Http: Error: \n").size());
    }
}

TEST_F(RequestManagerTest, ARefusedConnectionGivesACodeBelowOneAndAnEmptyMap) {
    TestBackend closed;
    ASSERT_TRUE(closed.start());
    RequestManager::getInstance()->setBaseURL(closed.baseUrl());
    // Stopping after the address was taken leaves a port that was real a moment ago and on which
    // this backend no longer listens.
    closed.stop();
    Outcome outcome = exchange("/app_user_login", RequestMethod::POST, "{}");
    EXPECT_LT(outcome.code, 1);
    EXPECT_TRUE(outcome.reply.empty());
}

TEST_F(RequestManagerTest, RequestsSentBackToBackAnswerOnceEachInOrder) {
    Reply slow = Reply::json(200, "{\"status\":\"first\"}");
    // If requests overlapped, the second answer would overtake this delayed one and the order
    // check would fail.
    slow.delaySeconds = 0.2;
    backend.on("POST", "/save_game_log", slow);
    backend.on("POST", "/save_user_balance_info", Reply::json(200, "{\"status\":\"second\"}"));
    backend.on("POST", "/save_gift_log", Reply::json(500, ""));
    send("/save_game_log", RequestMethod::POST, "[]");
    send("/save_user_balance_info", RequestMethod::POST, "[]");
    send("/save_gift_log", RequestMethod::POST, "[]");
    ASSERT_TRUE(waitForOutcomes(3));
    // The condition stays false, so the pump runs for its whole 0.2 seconds.
    pumpMainThreadUntil([] { return false; }, 0.2);  // room for a stray second callback

    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].reply.at("status"), eng::Variant("first"));
    EXPECT_EQ(outcomes[1].reply.at("status"), eng::Variant("second"));
    EXPECT_EQ(outcomes[2].code, 500);
}

TEST_F(RequestManagerTest, TheBaseAddressDefaultsToTheBuildSetting) {
    RequestManager::getInstance()->setBaseURL("");
    EXPECT_EQ(RequestManager::getInstance()->getBaseURL(), QNHostBaseURL);
}

}  // namespace
