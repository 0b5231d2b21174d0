// Web dialogs and their builders: parameters, the answers' adapters, and a shown dialog's life,
// answered here straight through the bridge (no platform is reached).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "jni/vexa/facebook/WebDialogAndroid.h"
#include "support/LogCapture.h"
#include "support/PendingDialogs.h"
#include "vexa/facebook/FeedDialogBuilder.h"
#include "vexa/facebook/RequestDialogBuilder.h"
#include "vexa/facebook/WebDialog.h"

namespace {

using eng::Variant;
using eng::VariantMap;
using testing_support::LogCapture;
using vexa::facebook::FeedDialogBuilder;
using vexa::facebook::RequestDialogBuilder;
using vexa::facebook::WebDialog;
using vexa::jni::WebDialogAndroid;
using Texts = std::vector<std::string>;

// Follows a web dialog from its builder to its answer with no platform involved. A builder
// collects parameters, build() makes a WebDialog, and show() lists it in WebDialog::_dialogs and
// registers a callback with WebDialogAndroid under a new request code. The tests play the platform
// by calling onComplete with such a code and a JSON text, which the builders' adapters turn into
// typed callback arguments. Lists and codes are static and shared by the tests, so they are reset
// around each one; tests that name codes 1 and 2 rely on that.
class WebDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::forgetPendingFacebookDialogs(); }
    void TearDown() override { testing_support::forgetPendingFacebookDialogs(); }

    // The platform's answer to the dialog shown last.
    static void answerLast(int error, const std::string& json) {
        // _requestCode holds the code issued last, so this reaches just the newest dialog; an
        // older one has to be answered by its number.
        WebDialogAndroid::onComplete(WebDialogAndroid::_requestCode, error, json);
    }

    // Tests do not release the dialogs they build; the pool holds them until the test ends.
    eng::AutoreleasePool::Scope pool_;
};

// One recorded callback run. Comparing whole vectors of these checks the number of runs as well as
// their arguments.
struct FeedAnswer {
    int error;
    std::string postId;
    bool operator==(const FeedAnswer& other) const {
        return error == other.error && postId == other.postId;
    }
};

TEST_F(WebDialogsTest, FeedBuilderChainsItsTextsIntoTheDialogsParameters) {
    FeedDialogBuilder builder;
    builder.setName("Voyage")
        .setLink("https://l")
        .setCaption("cap")
        .setDescription("d")
        .setTo("42");
    WebDialog* dialog = builder.build();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialog(), "feed");
    const VariantMap expected = {{"caption", "cap"},
                                 {"description", "d"},
                                 {"link", "https://l"},
                                 {"name", "Voyage"},
                                 {"to", "42"}};
    EXPECT_EQ(dialog->getParams(), expected);
    EXPECT_FALSE(dialog->getCallback());  // no callback given, none made

    builder.setDescription("changed");  // the dialog holds its own copy
    EXPECT_EQ(dialog->getParams(), expected);
    // Building again picks up the change, so one builder can make several dialogs.
    EXPECT_EQ(builder.build()->getParams().at("description"), Variant("changed"));
}

TEST_F(WebDialogsTest, FeedAnswerHandsThePostIdToTheBuildersCallback) {
    struct Case {
        int error;
        const char* json;
        const char* postId;
    };
    // A numeric id becomes text (77 gives "77"), and an id is read even when the error is not 0. A
    // missing key, broken JSON, an array or an empty answer gives an empty id, but the callback
    // still runs with the error.
    const Case cases[] = {
        {0, R"({"post_id":"1234_5678"})", "1234_5678"},
        {0, R"({"post_id":77})", "77"},
        {3, R"({"post_id":"9","other":true})", "9"},
        {0, "{}", ""},
        {0, "not json", ""},
        {0, R"(["post_id"])", ""},
        {-1, "", ""},
    };
    for (const Case& c : cases) {
        std::vector<FeedAnswer> answers;
        FeedDialogBuilder builder;
        builder.setLink("https://l").setCallback([&answers](int error, const std::string& postId) {
            answers.push_back({error, postId});
        });
        builder.build()->show();
        answerLast(c.error, c.json);
        // Nothing was shown in between, so this repeats the same code; its callback is already
        // gone, and "late" must not appear in the list.
        answerLast(0, R"({"post_id":"late"})");  // an answered code is not answered again
        EXPECT_EQ(answers, (std::vector<FeedAnswer>{{c.error, c.postId}})) << c.json;
    }
}

TEST_F(WebDialogsTest, AShownDialogKeepsItselfUntilItsAnswer) {
    // The baseline is taken before the inner pool opens, so later differences count just the
    // objects made in this test.
    const long before = eng::Object::liveCount();
    LogCapture capture;
    {
        // Closing this pool drops its references. The two dialogs survive it because _dialogs
        // holds them, which gives the +2 below.
        eng::AutoreleasePool::Scope frame;
        FeedDialogBuilder builder;  // without callback
        builder.setLink("https://l").build()->show();
        builder.setLink("https://m").build()->show();
    }
    EXPECT_EQ(WebDialog::_dialogs.size(), 2u);
    EXPECT_EQ(eng::Object::liveCount(), before + 2);
    // The count is logged before the new dialog is added: 0 for the first, 1 for the second.
    EXPECT_EQ(capture.count("Dialog::show - showing 0 dialog(s)"), 1);
    EXPECT_EQ(capture.count("Dialog::show - showing 1 dialog(s)"), 1);
    EXPECT_EQ(capture.count("WebDialogAndroid::show - showing dialog #1..."), 1);
    EXPECT_EQ(capture.count("WebDialogAndroid::show - showing dialog #2..."), 1);

    // Answering code 1 removes the first dialog and leaves the second, so dialogs are matched by
    // code, not by who came last.
    WebDialogAndroid::onComplete(1, 0, "{}");
    ASSERT_EQ(WebDialog::_dialogs.size(), 1u);
    EXPECT_EQ(WebDialog::_dialogs.at(0)->getParams().at("link"), Variant("https://m"));
    answerLast(0, "{}");
    EXPECT_TRUE(WebDialog::_dialogs.empty());
    EXPECT_TRUE(WebDialogAndroid::_callbacks.empty());
    // Back at the baseline: once answered, nothing keeps a dialog alive.
    EXPECT_EQ(eng::Object::liveCount(), before);
}

TEST_F(WebDialogsTest, ShowingADialogStillShownAssertsAndAnswersEachShowing) {
    int runs = 0;
    WebDialog* dialog = WebDialog::create("feed", {}, [&runs](int, const VariantMap&) { ++runs; });
    LogCapture capture;
    dialog->show();
    dialog->show();
    // The assertion is logged and execution goes on, so the second show() still adds a list entry
    // and a callback under code 2.
    EXPECT_EQ(capture.count("Assert failed: Dialog::show - this dialog is being shown twice"), 1);
    EXPECT_EQ(WebDialog::_dialogs.size(), 2u);
    EXPECT_EQ(WebDialogAndroid::_callbacks.size(), 2u);

    // One answer removes one of the two entries for the same dialog; the other stays until code 2
    // is answered.
    WebDialogAndroid::onComplete(1, 0, "{}");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(WebDialog::_dialogs.size(), 1u);
    WebDialogAndroid::onComplete(2, 0, "{}");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(WebDialog::_dialogs.empty());
}

TEST_F(WebDialogsTest, AnswerForACodeNeverIssuedChangesNothing) {
    int runs = 0;
    WebDialog::create("feed", {}, [&runs](int, const VariantMap&) { ++runs; })->show();
    // 2 is the next code, not yet issued. 4294967297 is 2^32 + 1, which would become the valid
    // code 1 if cut to 32 bits, so codes must be compared at full width.
    for (const long code : {0L, 2L, -1L, 4294967297L})
        WebDialogAndroid::onComplete(code, 0, "{}");
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(WebDialog::_dialogs.size(), 1u);
}

TEST_F(WebDialogsTest, RequestBuilderSendsItsDataAsJsonAndJoinsTheRecipients) {
    // setType and setData fill one map, the type under "_t", and build() sends that map as JSON
    // text in "data". The recipients become one comma-separated text.
    RequestDialogBuilder builder;
    builder.setMessage("Join me")
        .setTitle("Voyage")
        .setTo(Texts{"a", "b", "c"})
        .setActionType("send")
        .setObjectId("o1")
        .setType(3)
        .setData("city", "Athens");
    WebDialog* dialog = builder.build();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialog(), "apprequests");
    const VariantMap expected = {{"action_type", "send"}, {"data", R"({"_t":3,"city":"Athens"})"},
                                 {"message", "Join me"},  {"object_id", "o1"},
                                 {"title", "Voyage"},     {"to", "a,b,c"}};
    EXPECT_EQ(dialog->getParams(), expected);
    EXPECT_EQ(builder.getParams(), expected);  // build keeps the data text
    EXPECT_EQ(builder.getData().at("_t"), Variant(3));
    EXPECT_FALSE(dialog->getCallback());

    // An empty list still sets "to", as an empty text, and a later setTo replaces the earlier
    // value.
    EXPECT_EQ(builder.setTo(Texts{}).getParams().at("to"), Variant(""));
    EXPECT_EQ(builder.setTo("d").getParams().at("to"), Variant("d"));
    // "data" is sent even when nothing was set, as an empty JSON object.
    EXPECT_EQ(RequestDialogBuilder().build()->getParams().at("data"), Variant("{}"));
}

TEST_F(WebDialogsTest, RequestAnswerHandsTheRequestIdAndTheRecipientsUpToTheFirstGap) {
    struct Case {
        int error;
        const char* json;
        const char* requestId;
        Texts recipients;
    };
    // Recipients are read from to[0] upwards until an index is missing: with 0, 1 and 3 present
    // the result is a, b, and d is dropped. With just to[1] the list is empty. Numbers become
    // text, and unreadable JSON still reaches the callback with its error.
    const Case cases[] = {
        {0, R"({"request":"r1","to[0]":"a","to[1]":"b","to[3]":"d"})", "r1", {"a", "b"}},
        {0, R"({"request":123,"to[0]":456})", "123", {"456"}},
        {0, R"({"to[1]":"b"})", "", {}},
        {2, "not json", "", {}},
    };
    for (const Case& c : cases) {
        // Start values that no case expects, so a callback that does not run fails the checks.
        int error = -100;
        std::string requestId = "unset";
        Texts recipients;
        RequestDialogBuilder builder;
        builder.setCallback([&](int e, const std::string& id, const Texts& to) {
            error = e;
            requestId = id;
            recipients = to;
        });
        builder.build()->show();
        answerLast(c.error, c.json);
        EXPECT_EQ(error, c.error) << c.json;
        EXPECT_EQ(requestId, c.requestId) << c.json;
        EXPECT_EQ(recipients, c.recipients) << c.json;
    }
}

}  // namespace
