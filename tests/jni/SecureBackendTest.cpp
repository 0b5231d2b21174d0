// The backend's exchanges over HTTPS against the loopback backend, with a certificate signed by
// an authority the client is told to trust: the same results as over HTTP, and refusals of a
// certificate for another host, an expired one and one of an unknown authority.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "common/manager/core/AuthManager.h"
#include "common/manager/core/RequestManager.h"
#include "common/manager/core/ShuffleManager.h"
#include "common/manager/core/StatisticsManager.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "jni/vexa/inapp/IAPAndroid.h"
#include "model/GameStatistic.h"
#include "support/GameDataTest.h"
#include "support/LogCapture.h"
#include "support/LoginReply.h"
#include "support/MainThreadPump.h"
#include "support/StoredDealsReply.h"
#include "support/TempDir.h"
#include "support/TestAuthority.h"
#include "vexa/inapp/IAPManager.h"
#include "vexa/utils/JsonUtils.h"

namespace {

using testing_support::Reply;
using testing_support::rowsAsText;
using testing_support::TestAuthority;
using testing_support::TestCertificate;
using Texts = std::vector<std::string>;

constexpr double kPatience = 20.0;  // real seconds a network test waits at most
// In seconds. The expired certificate is issued with -2 * kDay and -kDay, that is -172800 and
// -86400, a period that ended a day ago.
constexpr long kDay = 24L * 3600;
const char* const kGood = R"({"status":"OK"})";
// Purchase data and signature joined by "|||". The validation request carries them apart,
// {"orderId":"G.7"} as receipt and c2ln as signature, while the buyer's callback gets the joined
// text back.
const char* const kPurchase = R"({"orderId":"G.7"}|||c2ln)";

void append(Texts& to, const Texts& rows) {
    to.insert(to.end(), rows.begin(), rows.end());
}

// Everything the four exchanges may store, as text: the settings file once flushed and the
// tables they write.
Texts storedState() {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // Writes pending settings out first; otherwise a value changed in memory alone would be absent
    // from the file and escape the comparison.
    store.flush();
    Texts state{eng::Files::instance().readText(store.filePath())};
    // Each query has a fixed order, so two snapshots of the same rows compare equal as lists.
    append(state, rowsAsText("SELECT level, cost, min_complexity FROM level_cost ORDER BY level"));
    append(state, rowsAsText("SELECT id, complexity FROM shuffle ORDER BY rowid"));
    append(state, rowsAsText("SELECT id, shuffle_id FROM game_statistic ORDER BY id"));
    return state;
}

class SecureBackendTest : public testing_support::GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        jni_.emplace();
        // The pending buy callback is static and would otherwise carry over from an earlier test.
        vexa::jni::IAPAndroid::_currentBuyCallback = nullptr;
        // The waits below pump main-thread work from the test's own thread, so the engine has to
        // regard this thread as its main one.
        eng::MainThread::adoptCurrentThread();
        // The file must exist before serve hands its path to the client; a fatal failure here
        // keeps the test body from running.
        ASSERT_TRUE(trusted_.writePem(authorityFile_));
        // One finished game for the upload to send and, once accepted, to delete: deal 321 on
        // level 2, 40 steps, 1 hint, 0 undos and 20 coins, as the expected request body spells
        // out.
        StatisticsManager::getInstance()->addStatistic(
            GameStatistic::create(0, 321, 2, "win", 1767225600, 1767225660, 40, 1, 0, 20));
    }

    void TearDown() override {
        // A callback still pending here refers to a local of runExchanges that no longer exists,
        // so it must not stay registered.
        vexa::jni::IAPAndroid::_currentBuyCallback = nullptr;
        jni_.reset();
        GameDataTest::TearDown();
    }

    // Serves the four exchanges with good replies, over HTTP or, given an identity, over HTTPS
    // with the client trusting the test authority.
    void serve(const TestCertificate* identity) {
        // A failed ASSERT leaves only this helper, not the test, which is why callers wrap serve
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(identity == nullptr ? backend.start() : backend.startTls(*identity));
        eng::HttpClient::instance().setExtraCertificateAuthorities(authorityFile_);
        RequestManager::getInstance()->setBaseURL(backend.baseUrl());
        backend.on("POST", "/app_user_login",
                   Reply::json(200, vexa::utils::JsonUtils::toJsonString(
                                        testing_support::goodLoginReply())));
        // Two deals with ids counted from 7001, both of complexity 3; they end up as the rows
        // "7001 3" and "7002 3".
        backend.on("GET", "/shuffles_per_complexity",
                   Reply::json(200, testing_support::storedDealsReply(2, 7001, 3)));
        backend.on("POST", "/save_game_log", Reply::json(200, kGood));
        backend.on("POST", "/iap_validation", Reply::json(200, kGood));
    }

    // Runs one exchange whose completion reports a bool; its outcome as text.
    std::string outcomeOf(const char* name, void (*start)(const std::function<void(bool)>&)) {
        // The parameter is a plain function pointer, so the lambdas passed in cannot capture and
        // reach the managers through getInstance.
        start(recordOutcome());
        const bool answered = waitForOutcome();
        // An exchange that never answers also reads as "false" in the text below. This separate
        // check keeps a timeout from passing as a refusal.
        EXPECT_TRUE(answered) << name;
        return std::string(name) + " " + (answered && *outcome ? "true" : "false");
    }

    // The login, the catalogue download, the game-log upload and a purchase's validation, one
    // after the other: what each reported.
    Texts runExchanges() {
        Texts results;
        // Goes first because the token it obtains, tok-42, is sent as session header by the three
        // exchanges after it.
        results.push_back(outcomeOf("login", [](const std::function<void(bool)>& done) {
            AuthManager::getInstance()->login(done);
        }));
        results.push_back(outcomeOf("catalogue", [](const std::function<void(bool)>& done) {
            ShuffleManager::getInstance()->updateFromRemote(done);
        }));
        results.push_back(outcomeOf("upload", [](const std::function<void(bool)>& done) {
            StatisticsManager::getInstance()->dispatchStatisticsToRemote(done);
        }));
        // Stays empty until the callback runs, which tells a purchase without an answer from one
        // judged invalid.
        std::optional<std::string> purchase;
        IAPManager::buyProduct("coins_pack1", "0.99", [&purchase](std::string data, bool valid) {
            purchase = "purchase " + data + (valid ? " true" : " false");
        });
        jni_->platform().settlePurchase(kPurchase, 0);
        EXPECT_TRUE(
            testing_support::pumpMainThreadUntil([&] { return purchase.has_value(); }, kPatience));
        results.push_back(purchase.value_or("purchase unanswered"));
        return results;
    }

    // What the backend received: method, path, session header and body of each request.
    Texts received() const {
        Texts requests;
        for (const testing_support::RecordedRequest& request : backend.requests()) {
            // A request without a session shows empty brackets, as the login does; one without a
            // body ends after the space.
            requests.push_back(request.method + " " + request.path + " [" +
                               request.header("session-token") + "] " + request.body);
        }
        return requests;
    }

    std::optional<jni_testing::JniTestScope> jni_;
    TestAuthority trusted_{"Voyage Test Authority"};
    testing_support::TempDir folder_;
    // Its initializer calls folder_, so it must stay declared after that member.
    std::string authorityFile_ = folder_.file("authorities.pem");
};

// Over HTTP (false) and over HTTPS (true).
class SecureBackendSchemeTest : public SecureBackendTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(SecureBackendSchemeTest, EveryExchangeSucceedsWithTheSameResults) {
    // Issued for the loopback address the client connects to. It is a local of the test body, so
    // the pointer given to serve stays valid through all exchanges.
    const TestCertificate identity = trusted_.issue("IP:127.0.0.1");
    ASSERT_NO_FATAL_FAILURE(serve(GetParam() ? &identity : nullptr));
    EXPECT_EQ(runExchanges(), (Texts{"login true", "catalogue true", "upload true",
                                     std::string("purchase ") + kPurchase + " true"}));

    EXPECT_EQ(received(),
              (Texts{
                  R"(POST /app_user_login [] {"device_id":"stand-in-device","time_zone":0})",
                  "GET /shuffles_per_complexity [tok-42] ",
                  R"(POST /save_game_log [tok-42] [{"coins_earned":20,"end_time":1767225660,)"
                  R"("hint_count":1,"level":2,"shuffle_id":321,"start_time":1767225600,)"
                  R"("status":"win","step_count":40,"undo_count":0}])",
                  R"(POST /iap_validation [tok-42] {"app_store":"android",)"
                  R"("receipt":"{\"orderId\":\"G.7\"}","signature":"c2ln"})",
              }));
    EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "tok-42");
    EXPECT_EQ(rowsAsText("SELECT level, cost FROM level_cost ORDER BY level"),
              (Texts{"1 10", "2 15", "3 20"}));
    EXPECT_EQ(rowsAsText("SELECT id, complexity FROM shuffle ORDER BY rowid"),
              (Texts{"7001 3", "7002 3"}));
    // The game added in SetUp is gone: an accepted upload deletes what it sent.
    EXPECT_EQ(testing_support::countRows("game_statistic"), 0);
}

INSTANTIATE_TEST_SUITE_P(Schemes, SecureBackendSchemeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& scheme) {
                             return scheme.param ? "Https" : "Http";
                         });

// One kind of certificate the client has to refuse. The name also becomes part of the test's name,
// where googletest accepts only letters, digits and underscores.
struct Refusal {
    const char* name;
    // The certificate the server presents, given the authority the client trusts.
    TestCertificate (*identity)(const TestAuthority& trusted);
    const char* reason;  // a word of the transport failure's text that names the refusal
};

// Each certificate has a single defect: the first two are signed by the trusted authority, and the
// third has the right address but a stranger's signature. The logged reason thus shows which check
// refused it.
const Refusal kRefusals[] = {
    {"AnotherHostName",
     [](const TestAuthority& trusted) { return trusted.issue("DNS:elsewhere.invalid"); },
     "host name"},
    {"Expired",
     [](const TestAuthority& trusted) { return trusted.issue("IP:127.0.0.1", -2 * kDay, -kDay); },
     "expired"},
    {"UnknownAuthority",
     [](const TestAuthority&) { return TestAuthority("Stranger").issue("IP:127.0.0.1"); },
     "issuer"},
};

// Googletest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class SecureBackendRefusalTest : public SecureBackendTest,
                                 public ::testing::WithParamInterface<Refusal> {};

TEST_P(SecureBackendRefusalTest, EveryExchangeFailsAsInTransportAndNothingIsStoredOrDeleted) {
    const TestCertificate identity = GetParam().identity(trusted_);
    ASSERT_NO_FATAL_FAILURE(serve(&identity));
    // Taken after SetUp added the game, so the later comparison also proves that a failed upload
    // keeps it.
    const Texts before = storedState();
    testing_support::LogCapture log;
    EXPECT_EQ(runExchanges(), (Texts{"login false", "catalogue false", "upload false",
                                     std::string("purchase ") + kPurchase + " false"}));

    // The connection fails in the TLS handshake, before the client sends a request, so no data
    // reached the server.
    EXPECT_EQ(backend.requestCount(), 0u);
    EXPECT_EQ(storedState(), before);
    EXPECT_FALSE(AuthManager::getInstance()->hasActiveSession());
    int refused = 0;
    for (const std::string& line : log.lines()) {
        // Adds 1 for a line that begins with the client's prefix and contains the reason; position
        // 0 means the prefix stands at the very start.
        refused +=
            line.find("HttpClient - ") == 0 && line.find(GetParam().reason) != std::string::npos;
    }
    // One refusal each for the login, the catalogue, the upload and the purchase's validation; a
    // repeated attempt would raise the count.
    EXPECT_EQ(refused, 4);

    // The request layer hands its callers the client's transport code, below 1, and no members.
    std::optional<int> code;
    // Starts at 1 so that the 0 expected below must have come from the callback.
    std::size_t members = 1;
    RequestManager::getInstance()->jsonRequest("/app_user_login", RequestMethod::POST, "{}",
                                               [&](const eng::VariantMap* reply, int replyCode) {
                                                   code = replyCode;
                                                   // Relies on a map being passed even on failure:
                                                   // callers get an empty one, not a null pointer.
                                                   members = reply->size();
                                               });
    // The callback writes to locals by reference, so the test waits for it here, and stops if it
    // never came, as *code below needs a value.
    ASSERT_TRUE(testing_support::pumpMainThreadUntil([&] { return code.has_value(); }, kPatience));
    // The client passes on libcurl's code 60 negated, which keeps it apart from HTTP statuses such
    // as 200.
    EXPECT_EQ(*code, -60);  // libcurl's CURLE_PEER_FAILED_VERIFICATION
    EXPECT_EQ(members, 0u);
}

INSTANTIATE_TEST_SUITE_P(Certificates, SecureBackendRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) {
                             return refusal.param.name;
                         });

}  // namespace
