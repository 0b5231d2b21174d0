// Request codes cross whole as Java longs, beyond the range of a 32-bit native long.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "engine/base/AutoreleasePool.h"
#include "jni/vexa/facebook/DialogAndroid.h"
#include "jni/vexa/facebook/RequestAndroid.h"
#include "jni/vexa/facebook/WebDialogAndroid.h"
#include "support/GraphRequests.h"
#include "support/PendingDialogs.h"
#include "vexa/facebook/Dialog.h"
#include "vexa/facebook/FeedDialogBuilder.h"
#include "vexa/facebook/Request.h"
#include "vexa/facebook/ShareDialogParams.h"

namespace {

using jni_testing::JavaPlatform;
using jni_testing::JniTest;
using vexa::jni::RequestCode;

constexpr RequestCode kLast32BitCode = std::numeric_limits<std::int32_t>::max();
// Needs a RequestCode wider than 32 bits: with a 32-bit type this addition would overflow in a
// constant expression and not compile.
constexpr RequestCode kFirstWideCode = kLast32BitCode + 1;  // 2147483648
// The parenthesis and the comma pin the code as the whole first argument. A code wrapped to 32
// bits would be recorded as "(-2147483648, " and not match.
const char* const kFirstWideCodeText = "(2147483648, ";

class RequestCodeWidthTest : public JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        forget();
    }
    void TearDown() override {
        forget();
        JniTest::TearDown();
    }
    // Runs before and after each test and before each case, so that no operation left pending can
    // take an answer meant for another.
    static void forget() {
        testing_support::forgetGraphRequests();
        testing_support::forgetPendingFacebookDialogs();
    }

    eng::AutoreleasePool::Scope pool_;
};

TEST_F(RequestCodeWidthTest, EachBridgeIssuesAndMatchesCodesPastThe32BitRange) {
    // One bridge with its code counter, a way to start an operation and a way to answer it. The
    // counter is a reference to the bridge's static one, so assigning to it decides the next code
    // issued.
    struct Case {
        const char* name;
        RequestCode& counter;
        // Starts one operation whose completion counts into `runs`.
        std::function<void(int& runs)> start;
        std::function<void(RequestCode code)> answer;
    };
    JavaPlatform& java = platform();
    const Case cases[] = {
        {"graph request", vexa::jni::RequestAndroid::_requestCode,
         [](int& runs) {
             vexa::facebook::Request::requestForMe([&runs](int, vexa::facebook::GraphUser*) {
                 ++runs;
             })->execute();
         },
         [&java](RequestCode code) { java.answerRequest(code, 0, R"({"id":"42"})"); }},
        {"web dialog", vexa::jni::WebDialogAndroid::_requestCode,
         [](int& runs) {
             vexa::facebook::FeedDialogBuilder builder;
             builder.setLink("l").setCallback([&runs](int, const std::string&) { ++runs; });
             builder.build()->show();
         },
         [&java](RequestCode code) { java.answerWebDialog(code, 0, "{}"); }},
        {"share dialog", vexa::jni::DialogAndroid::_requestCode,
         [](int& runs) {
             vexa::facebook::Dialog::present(
                 vexa::facebook::ShareDialogParams::create(),
                 [&runs](vexa::facebook::GraphObject*, int) { ++runs; });
         },
         [&java](RequestCode code) { java.answerShareDialog(code, false, "post", "p", 0); }},
    };
    for (const Case& c : cases) {
        forget();
        java.reset();
        // The bridge counts up before it issues a code, so a counter at 2147483647 makes the next
        // operation carry 2147483648.
        c.counter = kLast32BitCode;
        int runs = 0;
        c.start(runs);
        const std::vector<std::string> calls = java.recordedCalls();
        // Stops the test here if the count is wrong, since the next check reads calls[0].
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_NE(calls[0].find(kFirstWideCodeText), std::string::npos)
            << c.name << ": " << calls[0];

        // Codes that a cut to 32 bits would take for this one are other codes.
        for (const RequestCode other :
             {kFirstWideCode - (RequestCode{1} << 32), kFirstWideCode + (RequestCode{1} << 32)}) {
            // The two codes are -2147483648 and 6442450944. Their low 32 bits equal those of
            // 2147483648, so a bridge that matched on 32 bits would run the completion.
            c.answer(other);
            EXPECT_EQ(runs, 0) << c.name << " " << other;
        }
        // The foreign answers must also have left the operation pending, or its own code would now
        // find nothing to complete.
        c.answer(kFirstWideCode);
        EXPECT_EQ(runs, 1) << c.name;
    }
}

}  // namespace
