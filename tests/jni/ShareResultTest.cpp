// The result dialog's share buttons: the tweet and the Facebook share that reach the Java
// stand-in, with the backend's texts and the current country put in where the share asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "common/manager/core/SocialInfoManager.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "engine/platform/KeyValueStore.h"
#include "jni/vexa/facebook/DialogAndroid.h"
#include "jni/vexa/twitter/TwitterAndroid.h"
#include "support/DialogTest.h"
#include "support/LogCapture.h"
#include "support/PendingDialogs.h"
#include "vexa/facebook/WebDialog.h"
#include "view/QNButton.h"

namespace {

using testing_support::LogCapture;
using Calls = std::vector<std::string>;

// Each Facebook share asks this first, and the answer decides between the native dialog and the
// feed dialog, so it leads both expected call lists.
const char* const kCanPresent = "com/vexa/facebook/Dialog.canPresentShareDialog()";

// A won deal's result dialog on stage over the Java machine's thread, the player in the UK
// (point 7) and the backend's share texts stored.
class ShareResultTest : public testing_support::DialogTest {
  protected:
    // The completion slots and the stored level are process-wide and outlive a test, so they are
    // set to a known state before the dialog is built. The final step() runs a frame so that the
    // buttons can be tapped.
    void SetUp() override {
        DialogTest::SetUp();
        platform().reset();
        testing_support::forgetPendingFacebookDialogs();
        vexa::jni::TwitterAndroid::_currentCallback = nullptr;
        eng::KeyValueStore::instance().setInt(kCurrentLevelStorageKey, 7);
        // The description holds the word "country" on purpose: the feed dialog replaces it, while
        // the native dialog sends it untouched.
        SocialInfoManager::setFacebookShareParams({{"link", "https://voyage.example/app"},
                                                   {"name", "Voyage"},
                                                   {"caption", "Patience at sea"},
                                                   {"description", "I won a deal in country!"},
                                                   {"picture", "https://voyage.example/p.png"}});
        dialog = CompleteGameDialog::create("87", "150", "03:25", 3, true);
        scene->addChild(dialog);
        dialog->showDialog();
        step();
    }
    void TearDown() override {
        // Drops share completions that a test left unanswered, so that they cannot run or be
        // counted in the next one.
        testing_support::forgetPendingFacebookDialogs();
        EXPECT_FALSE(platform().env()->ExceptionCheck());
        DialogTest::TearDown();
    }
    static jni_testing::JavaPlatform& platform() { return jni_testing::JavaPlatform::instance(); }
    // The lines that say a share went out.
    static long sharedLines(const LogCapture& capture) {
        // Counts lines equal to "shared" as a whole; longer lines that merely contain the word are
        // not counted.
        const std::vector<std::string> lines = capture.lines();
        return std::count(lines.begin(), lines.end(), "shared");
    }

    // The share buttons come first among the dialog's buttons, Twitter before Facebook.
    void tapTwitter() { tap(childrenOf<QNButton>(dialog).at(0)); }
    // Buttons are found by position, so a new button placed before these two would silently shift
    // what both helpers tap.
    void tapFacebook() { tap(childrenOf<QNButton>(dialog).at(1)); }

    // Not owned here: the pointer is usable only while the dialog is on the scene.
    CompleteGameDialog* dialog = nullptr;
};

TEST_F(ShareResultTest, TwitterTweetsTheTextWithItsFirstCountryNamedAndTheSharePicture) {
    struct Case {
        const char* text;
        const char* tweeted;
    };
    // Only the first "country" is replaced: "From country to country" becomes "From UK to
    // country". A text without the word goes out as it is.
    const Case cases[] = {
        {"From country to country under sail", "From UK to country under sail"},
        {"Another deal won!", "Another deal won!"},
    };
    for (const Case& c : cases) {
        // Clears the recorded calls, since each row compares the complete list with a single
        // tweet.
        platform().reset();
        SocialInfoManager::setTwitterShareText(c.text);
        tapTwitter();
        EXPECT_EQ(platform().recordedCalls(),
                  Calls{"com/vexa/twitter/Twitter.tweet(\"" + std::string(c.tweeted) +
                        "\", \"twitter_share_image.png\")"});
    }
    // No completion waits: the tweet's result is not looked at.
    EXPECT_FALSE(vexa::jni::TwitterAndroid::_currentCallback);
}

TEST_F(ShareResultTest, FacebookPresentsTheNativeDialogWithTheTextsAsSent) {
    // SetUp() leaves the native dialog unavailable, so a test that wants it has to switch it on
    // before the tap.
    platform().setCanPresentShareDialog(true);
    LogCapture capture;
    tapFacebook();
    EXPECT_EQ(
        platform().recordedCalls(),
        (Calls{kCanPresent, R"(com/vexa/facebook/Dialog.presentShareDialog(1, Bundle{)"
                            R"(caption="Patience at sea", description="I won a deal in country!", )"
                            R"(link="https://voyage.example/app", name="Voyage", )"
                            R"(picture="https://voyage.example/p.png"}))"}));
    // Answers are matched by the number shown in the recorded call, here 1. Not cancelled, "post"
    // and error 0 together count as shared.
    platform().answerShareDialog(1, false, "post", "123_456", 0);
    EXPECT_EQ(sharedLines(capture), 1);

    // Any other outcome only ends the share.
    tapFacebook();
    // Two shares are now open at once, numbered 2 and 3. Each gets its own answer, one cancelled
    // and one with error 5, and neither adds a "shared" line.
    tapFacebook();
    platform().answerShareDialog(2, true, "cancel", "", 0);
    platform().answerShareDialog(3, false, "", "", 5);
    EXPECT_EQ(sharedLines(capture), 1);
    // Every answer, good or bad, must remove its entry, or completions would pile up.
    EXPECT_TRUE(vexa::jni::DialogAndroid::_callbacks.empty());
}

TEST_F(ShareResultTest, FacebookFallsBackToTheFeedDialogWithTheCountryNamed) {
    LogCapture capture;
    tapFacebook();
    EXPECT_EQ(capture.count("Cannot show share dialog, fallback to webview"), 1);
    // The feed call carries only the description and the link; the name, caption and picture are
    // left out of its bundle.
    EXPECT_EQ(platform().recordedCalls(),
              (Calls{kCanPresent, R"(com/vexa/facebook/WebDialog.show(1, "feed", Bundle{)"
                                  R"(description="I won a deal in UK!", )"
                                  R"(link="https://voyage.example/app"}))"}));
    platform().answerWebDialog(1, 0, R"({"post_id":"123_456"})");
    EXPECT_EQ(sharedLines(capture), 1);

    // Without a post id nothing was shared; a description without the word goes as it is.
    SocialInfoManager::setFacebookShareParams({{"link", "https://l"}, {"description", "A win!"}});
    // Empties the recorded calls but does not restart the numbering: the next feed dialog is
    // number 2, and its answer has to use that number.
    platform().reset();
    tapFacebook();
    EXPECT_EQ(platform().recordedCalls(),
              (Calls{kCanPresent, R"(com/vexa/facebook/WebDialog.show(2, "feed", Bundle{)"
                                  R"(description="A win!", link="https://l"}))"}));
    platform().answerWebDialog(2, 0, "{}");
    EXPECT_EQ(sharedLines(capture), 1);
    EXPECT_TRUE(vexa::facebook::WebDialog::_dialogs.empty());
}

TEST_F(ShareResultTest, AnAnswerAfterTheDialogWentOnlyLogs) {
    tapFacebook();
    // The first tap opened a feed dialog and the next opens a native one. The two kinds are
    // numbered separately, so both are number 1 and both are pending.
    platform().setCanPresentShareDialog(true);
    tapFacebook();
    // The result dialog is gone before either answer arrives, so the share completions must not
    // reach back into it.
    dialog->removeFromParentAndCleanup(true);
    step();
    // Starts only now, so the two lines counted below come from the answers alone.
    LogCapture capture;
    platform().answerWebDialog(1, 0, R"({"post_id":"1"})");
    platform().answerShareDialog(1, false, "post", "2", 0);
    EXPECT_EQ(sharedLines(capture), 2);
}

}  // namespace
