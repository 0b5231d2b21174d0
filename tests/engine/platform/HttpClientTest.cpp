// The HTTP client against the loopback backend: what is sent, what comes back, threads and order.
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <set>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThread.h"
#include "engine/platform/HttpResponse.h"
#include "support/LogCapture.h"
#include "support/MainThreadPump.h"
#include "support/StalledListener.h"
#include "support/TempDir.h"
#include "support/TestAuthority.h"
#include "support/TestBackend.h"
#include "support/TestPng.h"

namespace {

using eng::HttpRequest;
using testing_support::pumpMainThreadUntil;
using testing_support::RecordedRequest;
using testing_support::Reply;
using testing_support::TestAuthority;
using testing_support::TestBackend;
using testing_support::TestCertificate;

constexpr double kPatience = 20.0;  // real seconds a network test waits at most

// A copy of what one response callback saw.
struct Outcome {
    std::string tag;
    // The HTTP status when a reply came. Otherwise it is below one: the negated libcurl code after
    // a failed transfer, or 0 for a request that was not performed.
    long code = 0;
    // Means that a reply arrived, not that the status was a good one: a 404 or 500 counts as
    // success here.
    bool succeed = false;
    std::string body;
    std::string error;
    std::thread::id thread;
    bool onMainThread = false;
};

class HttpClientTest : public ::testing::Test {
  protected:
    // The thread that runs the test becomes the main thread, so response callbacks run only while
    // the test itself drains the queue.
    void SetUp() override {
        eng::MainThread::adoptCurrentThread();
        ASSERT_TRUE(backend.start());
    }

    // The client goes first, so that nothing new can be queued, and the drain then clears what is
    // left. The callbacks hold a pointer to this fixture and must not be left for a later test to
    // run.
    void TearDown() override {
        eng::HttpClient::destroyInstance();
        eng::MainThread::drain();
    }

    // Sends a request whose callback appends to `outcomes`.
    void send(HttpRequest::Type type, const std::string& url, std::vector<std::string> headers = {},
              const std::string& body = "", const std::string& tag = "") {
        HttpRequest* request = HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url);
        request->setHeaders(std::move(headers));
        // The size is passed along with the data, so a body may contain zero bytes.
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        // No lock guards `outcomes`, because the callback runs on the thread that drains the
        // queue, which is also the one that reads the list. The response is copied field by field,
        // so the checks need not keep it alive.
        request->setResponseCallback([this](eng::HttpClient* client, eng::HttpResponse* response) {
            EXPECT_EQ(client, &eng::HttpClient::instance());
            outcomes.push_back({response->getHttpRequest()->getTag(), response->getResponseCode(),
                                response->isSucceed(), response->getResponseDataString(),
                                response->getErrorBuffer(), std::this_thread::get_id(),
                                eng::MainThread::isCurrent()});
        });
        eng::HttpClient::instance().send(request);
    }

    // The count is a total since `outcomes` was last cleared, not a number of further responses:
    // waiting for 4 after 3 have come waits for one more.
    bool waitForOutcomes(std::size_t count) {
        return pumpMainThreadUntil([&] { return outcomes.size() >= count; }, kPatience);
    }

    // One request there and back.
    Outcome exchange(HttpRequest::Type type, const std::string& path,
                     std::vector<std::string> headers = {}, const std::string& body = "") {
        send(type, backend.baseUrl() + path, std::move(headers), body);
        // Needs `outcomes` to be empty beforehand; with an old entry in it the wait would end at
        // once. Tests that call this in a loop clear the list each round. After a time-out the
        // caller gets a default Outcome.
        EXPECT_TRUE(waitForOutcomes(1));
        return outcomes.empty() ? Outcome{} : outcomes.back();
    }

    // Declared first and so destroyed last, after the backend and the outcomes. It gives the
    // requests made by create() a pool for the length of the test.
    eng::AutoreleasePool::Scope pool;
    TestBackend backend;
    std::vector<Outcome> outcomes;
};

// Waits in real time, leaving the main thread's queue alone.
bool waitWithoutDraining(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (!done()) {
        // The deadline is looked at only after the condition has failed, so a condition that
        // already holds succeeds without any wait.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Header names are case-insensitive in HTTP, so they are compared in lower case. The set also
// makes their order irrelevant.
std::set<std::string> lowerCaseHeaderNames(const RecordedRequest& request) {
    std::set<std::string> names;
    for (std::string name : request.headerNames()) {
        // The parameter is an unsigned char because std::tolower is undefined for negative values
        // other than EOF, and a plain char may be negative.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names.insert(name);
    }
    return names;
}

struct MethodCase {
    HttpRequest::Type type;
    const char* method;
    // Whether the data given to the request goes out with it. GET and DELETE are handed the same
    // body as the others and must leave it behind.
    bool sendsBody;
};

TEST_F(HttpClientTest, SendsMethodHeaderLinesAndBodyExactly) {
    const MethodCase cases[] = {
        {HttpRequest::Type::GET, "GET", false},
        {HttpRequest::Type::POST, "POST", true},
        {HttpRequest::Type::PUT, "PUT", true},
        {HttpRequest::Type::DELETE, "DELETE", false},
    };
    // The length of 12 is 7 for the JSON text, 1 for the zero byte and 4 for the tail. A client
    // that treated the body as a C string would send only the first 7.
    const std::string body("{\"a\":1}\0tail", 12);
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.method);
        backend.clearRequests();
        outcomes.clear();
        exchange(c.type, "/echo?x=1&y=two", {"session-token:abc123"}, body);

        ASSERT_EQ(backend.requestCount(), 1u);
        RecordedRequest received = backend.requests().front();
        EXPECT_EQ(received.method, c.method);
        EXPECT_EQ(received.path, "/echo");
        EXPECT_EQ(received.query, "x=1&y=two");
        EXPECT_EQ(received.header("session-token"), "abc123");
        EXPECT_EQ(received.body, c.sendsBody ? body : "");
        // The whole set is compared, so a header added unasked also fails the test. libcurl by
        // default gives a POST a form content type, for example, and that must not show up here.
        std::set<std::string> expected{"accept", "host", "session-token"};
        if (c.sendsBody) {
            expected.insert("content-length");
        }
        EXPECT_EQ(lowerCaseHeaderNames(received), expected);
    }
}

TEST_F(HttpClientTest, KeepsTheCallersOwnContentType) {
    exchange(HttpRequest::Type::POST, "/typed", {"Content-Type: application/json"}, "{}");
    ASSERT_EQ(backend.requestCount(), 1u);
    EXPECT_EQ(backend.requests().front().header("Content-Type"), "application/json");
}

struct ReplyCase {
    int status;
    const char* body;
};

TEST_F(HttpClientTest, DeliversTheCodeAndBodyOfEveryReply) {
    const ReplyCase cases[] = {
        {200, "{\"status\":\"OK\"}"},
        {302, "{\"moved\":true}"},
        {404, "no such path"},
        {500, "{\"status\":\"ERROR\"}"},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.status);
        Reply reply = Reply::json(c.status, c.body);
        // Each reply carries a Location, but only the 302 makes it a redirect. A client that
        // followed it would ask for /elsewhere and raise the request count to 2.
        reply.headers = {{"Location", "/elsewhere"}};
        backend.on("GET", "/reply", reply);
        backend.clearRequests();
        outcomes.clear();
        Outcome outcome = exchange(HttpRequest::Type::GET, "/reply");
        EXPECT_EQ(outcome.code, c.status);
        EXPECT_TRUE(outcome.succeed);
        EXPECT_EQ(outcome.body, c.body);
        EXPECT_EQ(outcome.error, "");
        EXPECT_EQ(backend.requestCount(), 1u);  // the redirect is not followed
    }
}

TEST_F(HttpClientTest, TimesOutAgainstAServerThatNeverAnswersAndGoesOn) {
    // Far below the 20 seconds the test is ready to wait, so the time-out ends the request and not
    // the test.
    eng::HttpClient::instance().setTimeoutForRead(0.5);
    backend.on("GET", "/never", Reply::neverAnswer());
    backend.on("GET", "/fine", Reply::json(200, "{}"));
    send(HttpRequest::Type::GET, backend.baseUrl() + "/never", {}, "", "never");
    // Queued behind the request that hangs, so its answer shows that the queue moves on after a
    // time-out.
    send(HttpRequest::Type::GET, backend.baseUrl() + "/fine", {}, "", "fine");
    ASSERT_TRUE(waitForOutcomes(2));

    EXPECT_EQ(outcomes[0].tag, "never");
    EXPECT_LT(outcomes[0].code, 1);
    EXPECT_FALSE(outcomes[0].succeed);
    EXPECT_NE(outcomes[0].error, "");
    EXPECT_EQ(outcomes[1].tag, "fine");
    EXPECT_EQ(outcomes[1].code, 200);
}

TEST_F(HttpClientTest, AConnectionThatNeverCompletesEndsAtTheConnectTimeOutAndTheQueueGoesOn) {
    testing_support::StalledListener stalled;
    // The test means something only if new connections really hang. If the listener still accepted
    // them, another time-out would be measured.
    ASSERT_TRUE(stalled.isStalled()) << "the accept queue did not fill";
    // Only the connect time-out can end the stalled request before the test stops waiting: the
    // whole exchange may take longer than that.
    eng::HttpClient::instance().setTimeoutForConnect(0.3);
    // That makes 40 seconds against the 20 the test waits, so this limit cannot be what ends the
    // stalled request.
    eng::HttpClient::instance().setTimeoutForRead(2 * kPatience);
    backend.on("GET", "/fine", Reply::json(200, "{}"));
    send(HttpRequest::Type::GET, stalled.baseUrl() + "/login", {}, "", "stalled");
    send(HttpRequest::Type::GET, backend.baseUrl() + "/fine", {}, "", "fine");
    ASSERT_TRUE(waitForOutcomes(2));
    // Responses come in order: once this one is in, nothing more is owed for the first two.
    send(HttpRequest::Type::GET, backend.baseUrl() + "/fine", {}, "", "last");
    ASSERT_TRUE(waitForOutcomes(3));

    // Exactly three: a second response for the stalled request would have arrived before the last
    // one and made it four.
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].tag, "stalled");
    // The libcurl code is negated, which keeps it apart from any HTTP status.
    EXPECT_EQ(outcomes[0].code, -static_cast<long>(CURLE_OPERATION_TIMEDOUT));
    EXPECT_FALSE(outcomes[0].succeed);
    EXPECT_NE(outcomes[0].error, "");
    EXPECT_EQ(outcomes[1].tag, "fine");
    EXPECT_EQ(outcomes[1].code, 200);
    EXPECT_EQ(outcomes[2].tag, "last");
    EXPECT_EQ(outcomes[2].code, 200);
}

TEST_F(HttpClientTest, ReportsAConnectionWithoutReplyBelowOne) {
    TestBackend closed;
    ASSERT_TRUE(closed.start());
    std::string refusedUrl = closed.baseUrl() + "/login";
    // Stopping the server leaves a URL whose port was just in use but has no listener any more, so
    // the connection is refused.
    closed.stop();
    backend.on("POST", "/drop", Reply::dropConnection());

    testing_support::LogCapture log;
    send(HttpRequest::Type::POST, refusedUrl, {}, "{}", "refused");
    send(HttpRequest::Type::POST, backend.baseUrl() + "/drop", {}, "{}", "dropped");
    ASSERT_TRUE(waitForOutcomes(2));
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.tag);
        EXPECT_LT(outcome.code, 1);
        EXPECT_FALSE(outcome.succeed);
        EXPECT_NE(outcome.error, "");
        EXPECT_EQ(outcome.body, "");
    }
    // Only /drop can reach this backend, since the refused request went to the stopped one.
    EXPECT_EQ(backend.requestCount(), 1u);  // the dropped request was not sent again
    EXPECT_EQ(log.count("HttpClient - POST " + refusedUrl + " failed: "), 1);
}

TEST_F(HttpClientTest, RefusesAServerWhoseCertificateNoAuthoritySigned) {
    TestBackend untrusted;
    ASSERT_TRUE(untrusted.startTls());
    send(HttpRequest::Type::GET, untrusted.baseUrl() + "/login");
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_LT(outcomes[0].code, 1);
    EXPECT_NE(outcomes[0].error, "");
    // The handshake fails before any HTTP is sent, so the server sees neither the path nor the
    // headers of the request.
    EXPECT_EQ(untrusted.requestCount(), 0u);
}

// A server whose certificate a test authority signed, and a client told to trust it or not.
class HttpClientTlsTest : public HttpClientTest {
  protected:
    static constexpr long kDay = 24L * 3600;

    void SetUp() override {
        HttpClientTest::SetUp();
        ASSERT_TRUE(trusted.writePem(authorityFile));
    }

    // Starts `secure` with `identity` and sends one GET to it.
    void exchangeWith(const TestCertificate& identity) {
        // An ASSERT that fails in here leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well. It waits for the first outcome, so `outcomes`
        // must be empty when it is called.
        ASSERT_TRUE(secure.startTls(identity));
        send(HttpRequest::Type::GET, secure.baseUrl() + "/login");
        ASSERT_TRUE(waitForOutcomes(1));
    }

    TestAuthority trusted{"Voyage Test Authority"};
    testing_support::TempDir folder;
    // Has to stay below `folder`: members are initialized in the order of their declaration, and
    // this one calls folder.file().
    std::string authorityFile = folder.file("authorities.pem");
    TestBackend secure;
};

TEST_F(HttpClientTlsTest, AnExtraAuthorityIsTrustedOnlyOnceItIsSet) {
    secure.on("GET", "/login", Reply::json(200, "{\"status\":\"OK\"}"));
    secure.on("POST", "/login", Reply::json(200, "{\"status\":\"OK\"}"));
    EXPECT_EQ(eng::HttpClient::instance().getExtraCertificateAuthorities(), "");
    // The certificate is in date and names the loopback address, so the missing trust is the only
    // reason left for the refusal.
    ASSERT_NO_FATAL_FAILURE(exchangeWith(trusted.issue("IP:127.0.0.1")));
    EXPECT_EQ(outcomes[0].code, -static_cast<long>(CURLE_PEER_FAILED_VERIFICATION));
    EXPECT_EQ(secure.requestCount(), 0u);

    // The client has already made a request by now; the new setting must work from the next one
    // on, without creating the client again.
    eng::HttpClient::instance().setExtraCertificateAuthorities(authorityFile);
    const std::string body = "{\"receipt\":\"abc\"}";
    send(HttpRequest::Type::POST, secure.baseUrl() + "/login", {"session-token:t1"}, body);
    send(HttpRequest::Type::GET, secure.baseUrl() + "/login");
    ASSERT_TRUE(waitForOutcomes(3));
    // Starts at 1 because outcomes[0] is the refusal from before the authority was set.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(outcomes[i].code, 200);
        EXPECT_EQ(outcomes[i].body, "{\"status\":\"OK\"}");
        EXPECT_EQ(outcomes[i].error, "");
    }
    // Only the two accepted requests count; the refused one never got as far as HTTP.
    ASSERT_EQ(secure.requestCount(), 2u);
    RecordedRequest received = secure.requests().front();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, body);
    EXPECT_EQ(received.header("session-token"), "t1");

    // Trusting it for a while leaves nothing behind in the system's authorities.
    eng::HttpClient::instance().setExtraCertificateAuthorities("");
    send(HttpRequest::Type::GET, secure.baseUrl() + "/login");
    ASSERT_TRUE(waitForOutcomes(4));
    // The same server answered 200 a moment ago. Going on with a connection or a trust decision
    // from that time would give 200 again instead of the refusal.
    EXPECT_EQ(outcomes[3].code, -static_cast<long>(CURLE_PEER_FAILED_VERIFICATION));
    EXPECT_EQ(secure.requestCount(), 2u);
}

struct RefusalCase {
    const char* name;
    // The certificate the server presents; `trusted` is the authority the client trusts.
    TestCertificate (*identity)(const TestAuthority& trusted);
    const char* reason;  // a word of libcurl's error text that names the refusal
};

TEST_F(HttpClientTlsTest, RefusesAnotherHostAnExpiredCertificateAndAnUnknownAuthority) {
    // Each case breaks one thing only. The first is signed by the trusted authority but for
    // another host, the second was valid from two days ago until yesterday, and the third has the
    // right address but a signer the client does not know.
    const RefusalCase cases[] = {
        {"another host name",
         [](const TestAuthority& authority) { return authority.issue("DNS:elsewhere.invalid"); },
         "host name"},
        {"expired",
         [](const TestAuthority& authority) {
             return authority.issue("IP:127.0.0.1", -2 * kDay, -kDay);
         },
         "expired"},
        {"unknown authority",
         [](const TestAuthority&) { return TestAuthority("Stranger").issue("IP:127.0.0.1"); },
         "issuer"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        eng::HttpClient::instance().setExtraCertificateAuthorities(authorityFile);
        ASSERT_NO_FATAL_FAILURE(exchangeWith(c.identity(trusted)));
        EXPECT_EQ(outcomes[0].code, -static_cast<long>(CURLE_PEER_FAILED_VERIFICATION));
        // All three refusals share one libcurl code, so only the error text shows that the
        // certificate was refused for the intended reason.
        EXPECT_NE(outcomes[0].error.find(c.reason), std::string::npos) << outcomes[0].error;
        EXPECT_EQ(outcomes[0].body, "");
        EXPECT_EQ(secure.requestCount(), 0u);
        // The next round starts the same server again with another certificate.
        secure.stop();
    }
}

TEST_F(HttpClientTlsTest, AnUnreadableAuthorityFileFailsHttpsButLeavesHttpAlone) {
    backend.on("GET", "/fine", Reply::json(200, "{}"));
    // empty.pem exists but holds no certificate, while missing.pem is never written. Both must end
    // in the same error.
    ASSERT_TRUE(testing_support::writeTestFile(folder.file("empty.pem"), {}));
    for (const char* name : {"missing.pem", "empty.pem"}) {
        SCOPED_TRACE(name);
        outcomes.clear();
        eng::HttpClient::instance().setExtraCertificateAuthorities(folder.file(name));
        ASSERT_NO_FATAL_FAILURE(exchangeWith(trusted.issue("IP:127.0.0.1")));
        // Sent while the bad file is still set: plain HTTP needs no authorities and must go
        // through.
        send(HttpRequest::Type::GET, backend.baseUrl() + "/fine");
        ASSERT_TRUE(waitForOutcomes(2));

        // The request fails outright rather than going on with the system's authorities alone, so
        // a wrong path is noticed.
        EXPECT_EQ(outcomes[0].code, -static_cast<long>(CURLE_SSL_CACERT_BADFILE));
        EXPECT_EQ(outcomes[0].error,
                  "no certificate authorities could be read from " + folder.file(name));
        EXPECT_EQ(secure.requestCount(), 0u);
        EXPECT_EQ(outcomes[1].code, 200);
        secure.stop();
    }
}

TEST_F(HttpClientTest, CallbacksRunOnlyWhenTheMainThreadDrains) {
    backend.on("GET", "/fine", Reply::json(200, "{}"));
    for (int i = 0; i < 3; ++i) {
        send(HttpRequest::Type::GET, backend.baseUrl() + "/fine");
    }
    // Responses wait in the main thread's queue until it is drained.
    ASSERT_TRUE(waitWithoutDraining([] { return eng::MainThread::hasPending(); }));
    EXPECT_TRUE(outcomes.empty());

    ASSERT_TRUE(waitForOutcomes(3));
    for (const Outcome& outcome : outcomes) {
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
        EXPECT_TRUE(outcome.onMainThread);
    }
}

TEST_F(HttpClientTest, RepliesThatArriveTogetherAreDeliveredOneAFrameInOrder) {
    const std::vector<std::string> paths{"/a", "/b", "/c"};
    for (const std::string& path : paths) {
        backend.on("GET", path, Reply::json(200, path));
        send(HttpRequest::Type::GET, backend.baseUrl() + path, {}, "", path);
    }
    backend.on("GET", "/never", Reply::neverAnswer());
    // Never answered, so it adds no outcome of its own; it only marks the moment when the client
    // is done with the three before it.
    send(HttpRequest::Type::GET, backend.baseUrl() + "/never");
    // The network thread takes the last request only once the three answers wait for delivery.
    ASSERT_TRUE(waitWithoutDraining([&] { return backend.requestCount() == 4; }));

    // Each drain stands for one frame and delivers a single response, although all three are
    // waiting. After the first drain the list holds "/a" alone.
    for (std::size_t frame = 0; frame < paths.size(); ++frame) {
        eng::MainThread::drain();
        ASSERT_EQ(outcomes.size(), frame + 1);
        EXPECT_EQ(outcomes.back().tag, paths[frame]);
    }
    // One more frame finds nothing to deliver, so no response comes twice.
    eng::MainThread::drain();
    EXPECT_EQ(outcomes.size(), paths.size());
}

TEST_F(HttpClientTest, PerformsRequestsOneAtATimeInOrder) {
    std::atomic<int> active{0};
    std::atomic<int> mostActive{0};
    auto slowReply = [&](const RecordedRequest& request) {
        mostActive = std::max(mostActive.load(), ++active);
        // The pause keeps each request open long enough for a second one to overlap with it, which
        // would raise the highest count to 2.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --active;
        return Reply::json(200, request.path);
    };
    const std::vector<std::string> paths{"/a", "/b", "/c", "/d", "/e"};
    for (const std::string& path : paths) {
        backend.on("POST", path, slowReply);
        send(HttpRequest::Type::POST, backend.baseUrl() + path, {}, "{}", path);
    }
    ASSERT_TRUE(waitForOutcomes(paths.size()));

    std::vector<RecordedRequest> received = backend.requests();
    ASSERT_EQ(received.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(received[i].path, paths[i]);
        EXPECT_EQ(outcomes[i].tag, paths[i]);
        EXPECT_EQ(outcomes[i].body, paths[i]);
    }
    EXPECT_EQ(mostActive.load(), 1);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsEveryPendingRequestWithoutCallbacks) {
    // Taken before any request exists, so the same count at the end means that every request and
    // response has been freed.
    long liveBefore = eng::Object::liveCount();
    backend.on("GET", "/fine", Reply::json(200, "{}"));
    backend.on("GET", "/never", Reply::neverAnswer());
    send(HttpRequest::Type::GET, backend.baseUrl() + "/fine");   // answered, not yet delivered
    send(HttpRequest::Type::GET, backend.baseUrl() + "/never");  // in flight
    send(HttpRequest::Type::GET, backend.baseUrl() + "/fine");   // still queued
    // Two requests seen and a response pending pin down the state: the first is answered, the
    // second hangs, and the third cannot start because requests run one at a time.
    ASSERT_TRUE(waitWithoutDraining(
        [&] { return backend.requestCount() == 2 && eng::MainThread::hasPending(); }));

    // The order matters for the count: the client lets go of its requests, the drain empties the
    // main thread's queue, and the pool then releases what create() left in it. TearDown destroys
    // the client again, so a call without one must be harmless.
    eng::HttpClient::destroyInstance();
    eng::MainThread::drain();
    eng::AutoreleasePool::current().drain();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(eng::Object::liveCount(), liveBefore);
}

TEST_F(HttpClientTest, DoesNotPerformARequestOfUnknownType) {
    Outcome outcome = exchange(HttpRequest::Type::UNKNOWN, "/anything", {}, "{}");
    // The callback still comes, with an error text and a code of 0, so a caller waiting for an
    // answer is not left hanging.
    EXPECT_EQ(outcome.code, 0);
    EXPECT_FALSE(outcome.succeed);
    EXPECT_NE(outcome.error, "");
    EXPECT_EQ(backend.requestCount(), 0u);
}

}  // namespace
