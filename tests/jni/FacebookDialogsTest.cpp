// Web dialogs and share dialogs crossing into the Java stand-in with their codes and Bundles,
// and the natives that answer them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "engine/base/AutoreleasePool.h"
#include "jni/vexa/facebook/DialogAndroid.h"
#include "jni/vexa/facebook/WebDialogAndroid.h"
#include "support/LogCapture.h"
#include "support/PendingDialogs.h"
#include "vexa/facebook/Dialog.h"
#include "vexa/facebook/FeedDialogBuilder.h"
#include "vexa/facebook/GraphObject.h"
#include "vexa/facebook/OpenGraphActionShareDialogParams.h"
#include "vexa/facebook/RequestDialogBuilder.h"
#include "vexa/facebook/ShareDialogParams.h"
#include "vexa/facebook/WebDialog.h"

namespace {

using eng::Variant;
using eng::VariantMap;
using jni_testing::JniTest;
using testing_support::LogCapture;
using vexa::facebook::Dialog;
using vexa::facebook::FeedDialogBuilder;
using vexa::facebook::GraphObject;
using vexa::facebook::ShareDialogParams;
using vexa::facebook::WebDialog;
using Calls = std::vector<std::string>;

// What a share completion saw, copied while it ran.
struct ShareAnswer {
    Variant result;
    int error;
    // EXPECT_EQ compares whole vectors of answers, which needs equality on the element.
    bool operator==(const ShareAnswer& other) const {
        return result == other.result && error == other.error;
    }
};

// Pending dialogs are forgotten before and after each test. The first makes request codes start at
// 1, which the expected calls and the answers rely on; the second drops completions that still
// refer to a finished test's local vectors.
class FacebookDialogsTest : public JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        testing_support::forgetPendingFacebookDialogs();
    }
    void TearDown() override {
        testing_support::forgetPendingFacebookDialogs();
        JniTest::TearDown();
    }

    // An empty text is still set, and crosses as description="" rather than being left out of the
    // Bundle.
    static ShareDialogParams* shareParams(const std::string& link, const std::string& text) {
        ShareDialogParams* params = ShareDialogParams::create();
        params->setLink(link);
        params->setDescription(text);
        return params;
    }
    // The completion keeps a reference to answers, so the vector must outlive any answer sent to
    // it. The result's value is copied at once instead of keeping the pointer. The ASSERT leaves
    // just the lambda on a null result, so the test goes on with no answer recorded.
    static Dialog::Completion recordInto(std::vector<ShareAnswer>& answers) {
        return [&answers](GraphObject* result, int error) {
            ASSERT_NE(result, nullptr);
            answers.push_back({result->getValue(), error});
        };
    }
    // Sets nothing but the link and the callback, so the Bundle sent holds the link alone. The
    // callback may be null.
    static void showFeed(const std::string& link, const FeedDialogBuilder::Callback& callback) {
        FeedDialogBuilder builder;
        builder.setLink(link).setCallback(callback);
        builder.build()->show();
    }

    // Holds the autoreleased params, results and dialogs until the fixture ends, unless a test
    // opens an inner scope.
    eng::AutoreleasePool::Scope pool_;
};

TEST_F(FacebookDialogsTest, WebDialogsCrossWithTheirNamesAndParameterBundles) {
    FeedDialogBuilder feed;
    feed.setLink("https://l").setDescription(R"(I sailed to "Kenya" ✈)");
    feed.build()->show();
    vexa::facebook::RequestDialogBuilder request;
    // The recipients are joined with a comma into to="a,b", and the type travels inside a JSON
    // text, data={"_t":3}.
    request.setMessage("Join me").setTo(std::vector<std::string>{"a", "b"}).setType(3);
    request.build()->show();
    // Values that are not text are turned into it: 5 crosses as "5" and true as "true". A nested
    // map becomes a nested Bundle and a list becomes an array.
    WebDialog::create(
        "feed", {{"nested", VariantMap{{"k", 5}}}, {"list", eng::VariantList{"x", true}}}, nullptr)
        ->show();

    // Bundle keys are expected in alphabetical order, not in the order they were set: description
    // precedes link although the link was set first.
    EXPECT_EQ(platform().recordedCalls(),
              (Calls{R"(com/vexa/facebook/WebDialog.show(1, "feed", )"
                     R"(Bundle{description="I sailed to \"Kenya\" ✈", link="https://l"}))",
                     R"(com/vexa/facebook/WebDialog.show(2, "apprequests", )"
                     R"(Bundle{data="{\"_t\":3}", message="Join me", to="a,b"}))",
                     R"(com/vexa/facebook/WebDialog.show(3, "feed", )"
                     R"(Bundle{list=["x", "true"], nested=Bundle{k="5"}}))"}));
}

// Web and share dialogs are interleaved to show that neither count moves the other: web, share,
// share, web gives 1, 1, 2, 2. A null callback still uses up a code.
TEST_F(FacebookDialogsTest, EachBridgeCountsItsOwnCodesFromOne) {
    showFeed("w1", nullptr);
    Dialog::present(shareParams("s1", ""), nullptr);
    Dialog::present(shareParams("s2", ""), nullptr);
    showFeed("w2", nullptr);
    EXPECT_EQ(
        platform().recordedCalls(),
        (Calls{
            R"(com/vexa/facebook/WebDialog.show(1, "feed", Bundle{link="w1"}))",
            R"(com/vexa/facebook/Dialog.presentShareDialog(1, Bundle{description="", link="s1"}))",
            R"(com/vexa/facebook/Dialog.presentShareDialog(2, Bundle{description="", link="s2"}))",
            R"(com/vexa/facebook/WebDialog.show(2, "feed", Bundle{link="w2"}))"}));
}

TEST_F(FacebookDialogsTest, WebDialogAnswerRunsItsCallbackOnceThroughTheNative) {
    std::vector<std::pair<int, std::string>> answers;
    const auto record = [&answers](int error, const std::string& postId) {
        answers.emplace_back(error, postId);
    };
    showFeed("first", record);
    showFeed("second", record);
    LogCapture capture;
    // The second dialog is answered first, to show that the code picks the callback and not the
    // order of showing. The repeated answer for 2 and the one for 7, which was not issued, find
    // nothing waiting, so answers keeps the single entry {4, "9"}.
    platform().answerWebDialog(2, 4, R"({"post_id":"9"})");
    platform().answerWebDialog(2, 0, R"({"post_id":"again"})");
    platform().answerWebDialog(7, 0, R"({"post_id":"never issued"})");
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{4, "9"}}));
    EXPECT_EQ(capture.lines()[0], "Dialog_nativeCompleteAppRequest - request code = 2, error = 4");
    EXPECT_EQ(capture.lines()[1],
              R"(Dialog_nativeCompleteAppRequest - json response = {"post_id":"9"})");
    // The first dialog is still waiting; answering the second took just that one off the list.
    ASSERT_EQ(WebDialog::_dialogs.size(), 1u);
    EXPECT_EQ(WebDialog::_dialogs.at(0)->getParams().at("link"), Variant("first"));

    // A response that can't be parsed still completes the dialog: the callback gets the platform's
    // error, 0 here, with an empty post id, and the dialog leaves the list.
    platform().answerWebDialog(1, 0, "not json");
    EXPECT_EQ(answers.back(), (std::pair<int, std::string>{0, ""}));
    EXPECT_TRUE(WebDialog::_dialogs.empty());
}

TEST_F(FacebookDialogsTest, CanPresentAsksThePlatformForBothKindsOfShare) {
    // An empty map is enough here, since the question to the platform carries no parameters.
    vexa::facebook::OpenGraphActionShareDialogParams* action =
        GraphObject::castTo<GraphObject, vexa::facebook::OpenGraphActionShareDialogParams>(
            GraphObject::create(Variant(VariantMap{})));
    for (const bool answer : {true, false}) {
        platform().reset();
        platform().setCanPresentShareDialog(answer);
        EXPECT_EQ(Dialog::canPresent(shareParams("l", "")), answer);
        EXPECT_EQ(Dialog::canPresent(action), answer);
        EXPECT_EQ(platform().recordedCalls(),
                  (Calls{"com/vexa/facebook/Dialog.canPresentShareDialog()",
                         "com/vexa/facebook/Dialog.canPresentShareDialog()"}));
    }
    // With no Java machine the answer is false even though the platform is set to say yes. The
    // scope lasts to the end of the test body, so TearDown runs with the machine back.
    jni_testing::ScopedNoJavaMachine outsideAndroid;
    platform().setCanPresentShareDialog(true);
    EXPECT_FALSE(Dialog::canPresent(shareParams("l", "")));
}

TEST_F(FacebookDialogsTest, ShareAnswerGivesTheResultFirstAndTheErrorSecond) {
    struct Case {
        bool didCancel;
        const char* gesture;
        const char* postId;
        int error;
    };
    // The combinations need not make sense together, such as a cancel with a post id: each value
    // must come through unchanged, down to the trailing space in "Post " and the negative error.
    const Case cases[] = {
        {false, "post", "1234_5678", 0},
        {true, "cancel", "", 0},
        {false, "", "", 7},
        {true, "Post ", "x", -2},
    };
    for (const Case& c : cases) {
        std::vector<ShareAnswer> answers;
        Dialog::present(shareParams("l", "d"), recordInto(answers));
        // Codes run on from case to case because nothing is forgotten in between, so the code just
        // issued is read from the bridge.
        const long code = vexa::jni::DialogAndroid::_requestCode;
        platform().answerShareDialog(code, c.didCancel, c.gesture, c.postId, c.error);
        // A second answer to the same code must be dropped; otherwise answers would hold two
        // entries and the comparison below would fail.
        platform().answerShareDialog(code, false, "post", "again", 0);
        // The result holds exactly these three keys; the error reaches the completion as its own
        // argument and is not in the map.
        const VariantMap expected = {
            {"didCancel", c.didCancel}, {"completionGesture", c.gesture}, {"postId", c.postId}};
        EXPECT_EQ(answers, (std::vector<ShareAnswer>{{Variant(expected), c.error}})) << c.gesture;
    }
}

TEST_F(FacebookDialogsTest, ShareAnswersWithNothingWaitingDoNothing) {
    Dialog::present(shareParams("l", ""), nullptr);  // an empty completion is never kept
    EXPECT_TRUE(vexa::jni::DialogAndroid::_callbacks.empty());
    std::vector<ShareAnswer> answers;
    Dialog::present(shareParams("l", ""), recordInto(answers));
    const long before = eng::Object::liveCount();
    // Code 2 is the one waiting. Code 1 went to the share without a completion, 3 has not been
    // issued yet, and 0 and -2 lie below the first code.
    for (const long code : {1L, 3L, 0L, -2L})
        platform().answerShareDialog(code, false, "post", "p", 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(eng::Object::liveCount(), before);  // no result was made
    EXPECT_EQ(vexa::jni::DialogAndroid::_callbacks.size(), 1u);
}

TEST_F(FacebookDialogsTest, PresentShareLinkSendsTheFiveTexts) {
    // The texts go in as link, name, caption, description and picture, and each must land under
    // its own key.
    Dialog::presentShareLink("https://l", "Voyage", "cap", "I won in country", "https://p.png",
                             nullptr);
    EXPECT_EQ(platform().recordedCalls(),
              Calls{R"(com/vexa/facebook/Dialog.presentShareDialog(1, Bundle{caption="cap", )"
                    R"(description="I won in country", link="https://l", name="Voyage", )"
                    R"(picture="https://p.png"}))"});
}

TEST_F(FacebookDialogsTest, OpenGraphShareSendsItsActionAsJsonText) {
    // Unlike a web dialog's nested map, which crosses as a nested Bundle, the action crosses as
    // one JSON text, where 3 stays a number. The link beside it remains plain text.
    const VariantMap held = {{"action", VariantMap{{"og:title", "Athens"}, {"stars", 3}}},
                             {"link", "https://l"}};
    auto* params =
        GraphObject::castTo<GraphObject, vexa::facebook::OpenGraphActionShareDialogParams>(
            GraphObject::create(Variant(held)));
    std::vector<ShareAnswer> answers;
    Dialog::present(params, recordInto(answers));
    // Presenting the same params again must send the same text, which shows that the first
    // conversion did not alter them; the check on getValue() below confirms it.
    Dialog::present(params, nullptr);
    const std::string sent =
        R"(Bundle{action="{\"og:title\":\"Athens\",\"stars\":3}", link="https://l"}))";
    EXPECT_EQ(platform().recordedCalls(),
              (Calls{"com/vexa/facebook/Dialog.presentShareOpenGraphActionDialog(1, " + sent,
                     "com/vexa/facebook/Dialog.presentShareOpenGraphActionDialog(2, " + sent}));
    EXPECT_EQ(params->getValue(), Variant(held));

    // Open Graph shares are answered through the same call as link shares.
    platform().answerShareDialog(1, false, "post", "p", 0);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(FacebookDialogsTest, AWebDialogThePlatformRejectsEndsAtOnceAsAFailure) {
    std::vector<std::string> postIds;
    std::vector<int> errors;
    const FeedDialogBuilder::Callback record = [&](int error, const std::string& postId) {
        errors.push_back(error);
        postIds.push_back(postId);
    };
    // Counted before the inner scope, so that a dialog or result kept after the rejection shows up
    // as a difference.
    const long before = eng::Object::liveCount();
    {
        // A pool of its own lets the rejected dialog's autoreleased objects go at the closing
        // brace. In pool_ they would live until the fixture ends and spoil the count below.
        eng::AutoreleasePool::Scope frame;
        LogCapture capture;
        platform().failNextCall("no dialog today");
        showFeed("l", record);
        EXPECT_EQ(capture.count("WebDialogAndroid::show - Java exception: "
                                "java.lang.IllegalStateException: no dialog today"),
                  1);
    }
    EXPECT_EQ(errors, std::vector<int>{-1});
    EXPECT_EQ(postIds, std::vector<std::string>{""});
    // Both sides have to let go: the list that keeps shown dialogs and the bridge's callbacks by
    // code.
    EXPECT_TRUE(WebDialog::_dialogs.empty());
    EXPECT_TRUE(vexa::jni::WebDialogAndroid::_callbacks.empty());
    EXPECT_EQ(eng::Object::liveCount(), before);  // the dialog was let go

    // The next dialog is shown and answered as usual.
    showFeed("l", record);
    // The rejected dialog used up code 1, so this one has 2.
    platform().answerWebDialog(2, 0, R"({"post_id":"p2"})");
    EXPECT_EQ(postIds, (std::vector<std::string>{"", "p2"}));
    EXPECT_TRUE(WebDialog::_dialogs.empty());
}

TEST_F(FacebookDialogsTest, AShareDialogThePlatformRejectsEndsAtOnceAsAFailure) {
    struct Case {
        const char* name;
        std::function<void(const Dialog::Completion&)> present;
        const char* where;
    };
    const Case cases[] = {
        {"share",
         [](const Dialog::Completion& done) { Dialog::present(shareParams("l", "t"), done); },
         "DialogAndroid::presentShareDialog"},
        {"open graph",
         [](const Dialog::Completion& done) {
             Dialog::present(
                 GraphObject::castTo<GraphObject, vexa::facebook::OpenGraphActionShareDialogParams>(
                     GraphObject::create(Variant(VariantMap{{"link", "l"}}))),
                 done);
         },
         "DialogAndroid::presentShareActionDialog"},
    };
    // A rejected share still gets a result object, with its three fields blank, and -1 as the
    // error, so a completion can read the result without a null check.
    const ShareAnswer rejected = {
        Variant(VariantMap{{"didCancel", false}, {"completionGesture", ""}, {"postId", ""}}), -1};
    for (const Case& c : cases) {
        // Starts the codes at 1 again for each case: the rejected share takes 1 and the next one
        // 2, the code answered below.
        testing_support::forgetPendingFacebookDialogs();
        std::vector<ShareAnswer> answers;
        LogCapture capture;
        platform().failNextCall("no share sheet");
        c.present(recordInto(answers));
        EXPECT_EQ(answers, std::vector<ShareAnswer>{rejected}) << c.name;
        EXPECT_TRUE(vexa::jni::DialogAndroid::_callbacks.empty()) << c.name;
        // Each kind of share logs under its own bridge method, so the count also shows which path
        // was taken.
        EXPECT_EQ(capture.count(std::string(c.where) + " - Java exception"), 1) << c.name;

        c.present(recordInto(answers));
        platform().answerShareDialog(2, false, "post", "p", 0);
        // An ASSERT, because the next line reads answers[1].
        ASSERT_EQ(answers.size(), 2u) << c.name;
        EXPECT_EQ(answers[1].error, 0) << c.name;
    }
}

}  // namespace
