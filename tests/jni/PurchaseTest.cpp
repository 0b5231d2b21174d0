// Coin-pack purchases across the Java stand-in: the call to the store, the native's result, and
// the backend's validation of the receipt on the loopback backend.
#include "vexa/inapp/IAPManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "JavaPlatform.h"
#include "ValidationBackend.h"
#include "engine/base/MainThread.h"
#include "jni/vexa/inapp/IAPAndroid.h"
#include "support/LogCapture.h"
#include "support/MainThreadPump.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;
using testing_support::Reply;
using Calls = std::vector<std::string>;

// Bounds each wait for the loopback backend, so a completion that never comes ends as a failed
// assertion and not as a hung run.
constexpr double kPatience = 20.0;  // real seconds a network test waits at most
const char* const kValidation = jni_testing::ValidationBackend::kPath;

// One call of a purchase completion. Tests compare whole vectors of these, so a missing call, a
// second call or a wrong order fails as surely as a wrong value.
struct Result {
    std::string data;
    bool validated;
    bool operator==(const Result& other) const {
        return data == other.data && validated == other.validated;
    }
};

// Lets gtest print a mismatch as readable text, for example {"abc|||xyz", true}. The boolalpha
// flag stays set on the stream afterwards.
std::ostream& operator<<(std::ostream& out, const Result& result) {
    return out << "{\"" << result.data << "\", " << std::boolalpha << result.validated << "}";
}

// Fixture for a purchase's whole round trip. buy() leaves a completion pending,
// platform().settlePurchase() plays the store's answer, and the completion appends to `results`,
// either at once or after the backend has replied. Answers that need the backend require
// waitForResults(), because the reply is only seen while the main thread is pumped.
class PurchaseTest : public jni_testing::JniTest {
  protected:
    // The base fixture goes first and the backend second; TearDown() undoes them in the reverse
    // order, so the backend is gone before the Java side is taken down.
    void SetUp() override {
        JniTest::SetUp();
        validation_.emplace();
    }

    void TearDown() override {
        validation_.reset();
        JniTest::TearDown();
    }

    // Starts a purchase whose result goes to `results`.
    void buy(const std::string& productId = "coins_pack1", const std::string& price = "0.99") {
        // The completion captures the fixture itself, so it must not run once the test object is
        // destroyed.
        IAPManager::buyProduct(productId, price, [this](std::string data, bool validated) {
            results.push_back({std::move(data), validated});
        });
    }

    // Returns false if kPatience runs out first. The test is "at least count", so a surplus result
    // also returns true; callers compare the whole vector afterwards to catch one.
    bool waitForResults(std::size_t count) {
        return testing_support::pumpMainThreadUntil([&] { return results.size() >= count; },
                                                    kPatience);
    }

    // The body of the one validation request made so far.
    std::string validationBody() {
        // EXPECT is used because gtest's ASSERT macros need a function returning void. The
        // explicit size check then keeps requests[0] from being read when there is no request;
        // with two or more the body is not looked at either.
        const auto requests = backend().requests();
        EXPECT_EQ(requests.size(), 1u);
        if (requests.size() != 1)
            return "";
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].path, kValidation);
        return requests[0].body;
    }

    testing_support::TestBackend& backend() { return validation_->server(); }

    testing_support::ScopedWritableFolder writable_;
    // Optional so that the backend starts in SetUp() and ends in TearDown(), not with the
    // fixture's constructor and destructor.
    std::optional<jni_testing::ValidationBackend> validation_;
    std::vector<Result> results;
};

TEST_F(PurchaseTest, TheStoreIsAskedForTheProductAtItsPrice) {
    buy("coins_pack6", "29.99");
    // Compares the full list of calls, so one purchase must cross into Java exactly once, with the
    // price passed on as the text it was given.
    EXPECT_EQ(platform().recordedCalls(),
              Calls{R"(com/vexa/inapp/IAPManager.buyProduct("coins_pack6", "29.99"))"});
    EXPECT_TRUE(results.empty());  // pending until the store answers
    EXPECT_TRUE(vexa::jni::IAPAndroid::_currentBuyCallback);
}

TEST_F(PurchaseTest, TheReceiptAndSignatureGoToTheBackendAsOneJsonObject) {
    struct Case {
        const char* name;
        const char* data;
        int error;
        const char* body;
    };
    // The rows pin how the data is cut: a run of bars acts as one separator. "abc|||xyz" gives
    // receipt "abc" and signature "xyz", "a|b|c" gives "a" and "b" and drops "c", and "|||" leaves
    // both empty. The last two rows show that either a zero error code or non-empty data is enough
    // for a request to go out.
    const Case cases[] = {
        {"receipt and signature", "abc|||xyz", 0,
         R"({"app_store":"android","receipt":"abc","signature":"xyz"})"},
        // The writer escapes the receipt's quotes and backslashes once, as JSON needs.
        {"receipt as JSON text", R"({"orderId":"G.1","token":"a\b"}|||c2ln)", 0,
         R"({"app_store":"android","receipt":"{\"orderId\":\"G.1\",\"token\":\"a\\b\"}",)"
         R"("signature":"c2ln"})"},
        {"no signature", "abc", 0, R"({"app_store":"android","receipt":"abc","signature":""})"},
        {"pieces beyond the second", "a|b|c", 0,
         R"({"app_store":"android","receipt":"a","signature":"b"})"},
        {"only bars", "|||", 0, R"({"app_store":"android","receipt":"","signature":""})"},
        {"success without data", "", 0, R"({"app_store":"android","receipt":"","signature":""})"},
        {"failure with data", "abc|||xyz", 6,
         R"({"app_store":"android","receipt":"abc","signature":"xyz"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // validationBody() insists on exactly one request, so those of the previous row have to go
        // first.
        backend().clearRequests();
        results.clear();
        buy();
        platform().settlePurchase(c.data, c.error);
        ASSERT_TRUE(waitForResults(1));
        EXPECT_EQ(validationBody(), c.body);
        // The completion gets the data as the store gave it.
        EXPECT_EQ(results, std::vector<Result>({{c.data, true}}));
    }
}

TEST_F(PurchaseTest, OnlyAnOkStatusValidatesThePurchase) {
    struct Case {
        const char* name;
        Reply reply;
        bool validated;
    };
    // A purchase counts as validated only when the HTTP code is a good one and the body's status
    // is exactly "OK". Code 500 with status "OK" fails on the first condition, and code 200 with
    // "ok" fails on the second. Every row still ends in one completion call, even when the
    // connection drops.
    const Case cases[] = {
        {"OK", Reply::json(200, R"({"status":"OK"})"), true},
        {"OK with another good code", Reply::json(201, R"({"status":"OK"})"), true},
        {"lower case", Reply::json(200, R"({"status":"ok"})"), false},
        {"no status", Reply::json(200, "{}"), false},
        {"status not a text", Reply::json(200, R"({"status":1})"), false},
        {"refused", Reply::json(200, R"({"status":"INVALID_RECEIPT"})"), false},
        {"server error", Reply::json(500, R"({"status":"OK"})"), false},
        {"not JSON", Reply::text(200, "OK"), false},
        {"connection dropped", Reply::dropConnection(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registers a new reply for the same path on each turn; the row's result depends on this
        // one replacing the last.
        backend().on("POST", kValidation, c.reply);
        results.clear();
        buy();
        platform().settlePurchase("abc|||xyz", 0);
        ASSERT_TRUE(waitForResults(1));
        EXPECT_EQ(results, std::vector<Result>({{"abc|||xyz", c.validated}}));
    }
}

TEST_F(PurchaseTest, AFailureWithoutDataEndsAtOnceWithoutARequest) {
    // The cast gives both list elements the type const char*; a bare nullptr beside "" would leave
    // the loop's list without a single type to deduce.
    for (const char* data : {static_cast<const char*>(nullptr), ""}) {
        results.clear();
        buy();
        platform().settlePurchase(data, 1);
        // Checked without pumping, so the completion must have run inside settlePurchase(). A null
        // from the store arrives there as an empty string.
        EXPECT_EQ(results, std::vector<Result>({{"", false}}));
    }
    // Runs the main thread's queued work before counting, so that a request started from there
    // would not be missed.
    eng::MainThread::drain();
    EXPECT_EQ(backend().requestCount(), 0u);
    EXPECT_FALSE(vexa::jni::IAPAndroid::_currentBuyCallback);
}

TEST_F(PurchaseTest, AResultWithNoPurchasePendingIsIgnored) {
    // Three answers surround one purchase, and only the middle one may count. The first must not
    // be kept for the purchase that follows, and the last must find nothing left to complete.
    platform().settlePurchase("abc|||xyz", 0);
    buy();
    platform().settlePurchase(nullptr, 1);
    platform().settlePurchase("abc|||xyz", 0);
    eng::MainThread::drain();
    EXPECT_EQ(results, std::vector<Result>({{"", false}}));
    EXPECT_EQ(backend().requestCount(), 0u);
}

TEST_F(PurchaseTest, ASecondPurchaseWhilePendingTakesOverTheSlot) {
    LogCapture capture;
    std::vector<Result> first;
    // This completion records into its own vector, which tells the two purchases apart when the
    // single answer comes.
    IAPManager::buyProduct("coins_pack1", "0.99", [&first](std::string data, bool validated) {
        first.push_back({data, validated});
    });
    buy("coins_pack2", "1.99");
    EXPECT_EQ(capture.count("IAPAndroid::buyProduct - possible bug"), 1);
    platform().settlePurchase(nullptr, 1);
    // There is one slot, not a queue: the replaced completion is dropped and is not told of a
    // failure.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(results, std::vector<Result>({{"", false}}));
}

TEST_F(PurchaseTest, ACompletionMayStartTheNextPurchase) {
    LogCapture capture;
    // The nested buy() needs an empty slot, so the native must take the completion out before
    // running it. Otherwise the nested call would log the possible bug, or clearing the slot
    // afterwards would throw the new completion away.
    IAPManager::buyProduct("coins_pack1", "0.99", [this](std::string, bool) { buy(); });
    platform().settlePurchase(nullptr, 1);
    EXPECT_TRUE(vexa::jni::IAPAndroid::_currentBuyCallback);  // the next one is pending
    EXPECT_FALSE(capture.contains("possible bug"));
    platform().settlePurchase(nullptr, 1);
    EXPECT_EQ(results, std::vector<Result>({{"", false}}));
}

TEST_F(PurchaseTest, APurchaseThatCannotReachTheStoreFailsAtOnce) {
    LogCapture capture;
    // Makes the Java call throw. The exception must be turned into a failed result and a log line
    // within buy() itself, with no answer from the store.
    platform().failNextCall("billing unavailable");
    buy();
    EXPECT_EQ(results, std::vector<Result>({{"", false}}));
    EXPECT_TRUE(capture.contains(
        "IAPAndroid::buyProduct - Java exception: java.lang.IllegalStateException: billing "
        "unavailable"));

    results.clear();
    {
        // The block limits the missing Java machine to this one purchase; the checks after it run
        // once the scope object is destroyed.
        jni_testing::ScopedNoJavaMachine noMachine;
        buy();
    }
    EXPECT_EQ(results, std::vector<Result>({{"", false}}));
    EXPECT_TRUE(capture.contains("IAPAndroid::buyProduct - Java platform not ready"));
    // Neither failure may leave its completion in the slot, or the next purchase would be taken
    // for a second one while pending.
    EXPECT_FALSE(vexa::jni::IAPAndroid::_currentBuyCallback);
    eng::MainThread::drain();
    EXPECT_EQ(backend().requestCount(), 0u);
}

TEST_F(PurchaseTest, TheOtherPlatformsVariantsDoNothing) {
    // Stays false because these variants drop the completion without calling it; a caller that
    // waits for an answer from them on this platform gets none.
    bool called = false;
    IAPManager::buyProductIOS("coins_pack1", "0.99",
                              [&called](std::string, bool) { called = true; });
    IAPManager::buyProductOSX("coins_pack1", [&called](std::string, bool) { called = true; });
    EXPECT_TRUE(platform().recordedCalls().empty());
    EXPECT_FALSE(vexa::jni::IAPAndroid::_currentBuyCallback);
    EXPECT_FALSE(called);
}

}  // namespace
