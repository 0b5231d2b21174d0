// The earn-coins dialog's rewarded video through the Java stand-in: the offer following the
// platform's availability, the showing asked for, the fly-up and the video credit after a
// rewarded result with its analytics text, nothing for an unrewarded one, and results that come
// when the dialog is closing or gone.
#include "controller/Dialogs/EarnCoinsDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "common/manager/core/EconomyManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Label.h"
#include "jni/vexa/admob/AdMobManagerAndroid.h"
#include "model/BalanceTransaction.h"
#include "support/WalletDialogTest.h"
#include "view/QNButton.h"

namespace {

using Calls = std::vector<std::string>;

const char* const kAvailability = "com/vexa/admob/AdMobManager.isVideoAvailable()";
const char* const kShowing = "com/vexa/admob/AdMobManager.showRewardedVideo()";
const char* const kPreload = "com/vexa/admob/AdMobManager.loadRewardedVideo()";
const char* const kWatchVideo = "collect_coins_dialog/watch_video@2x.png";
const char* const kWatchDisabled = "collect_coins_dialog/watch_disabled@2x.png";

std::string videoEvent(const std::string& text) {
    return "com/vexa/appsflyer/AppsFlyerManager.sendRewardedVideoStatistics(\"" + text + "\")";
}

class EarnCoinsVideoTest : public testing_support::WalletDialogTest {
  protected:
    void SetUp() override {
        WalletDialogTest::SetUp();
        jni_.emplace();
        vexa::jni::AdMobManagerAndroid::_callback = nullptr;
        EconomyManager::setRewardedVideoCoinsCount(25);
        setBalance(100);
    }
    void TearDown() override {
        vexa::jni::AdMobManagerAndroid::_callback = nullptr;
        jni_.reset();
        WalletDialogTest::TearDown();
    }

    jni_testing::JavaPlatform& platform() { return jni_->platform(); }

    void open() {
        dialog = EarnCoinsDialog::create();
        present(dialog);
        platform().reset();
    }
    // The calls that crossed, without the offer's availability checks on every refresh.
    Calls callsBesideAvailability() {
        Calls calls;
        for (const std::string& call : platform().recordedCalls()) {
            if (call != kAvailability)
                calls.push_back(call);
        }
        return calls;
    }
    // Taps the watch-video button and expects the showing to be asked for; the recorder and
    // the sound history then start afresh.
    void watch() {
        tap(watchVideoButton());
        EXPECT_EQ(callsBesideAvailability(), Calls{kShowing});
        platform().reset();
        eng::AudioEngine::instance().clearHistory();
    }

    QNButton* closeButton() const { return childrenOf<QNButton>(dialog).at(0); }
    QNButton* watchVideoButton() const { return childrenOf<QNButton>(dialog).at(1); }
    std::string videoPicture() const {
        return watchVideoButton()->getPictureFile(QNButton::Look::Normal);
    }
    // The labels the dialog has beyond its own seven: the fly-ups.
    std::vector<eng::Label*> flyUps() const {
        const std::vector<eng::Label*> labels = childrenOf<eng::Label>(dialog);
        return std::vector<eng::Label*>(labels.begin() + 7, labels.end());
    }

    std::optional<jni_testing::JniTestScope> jni_;
    EarnCoinsDialog* dialog = nullptr;
};

TEST_F(EarnCoinsVideoTest, TheOfferFollowsTheVideosAvailabilityAtEveryRefresh) {
    platform().setVideoAvailable(true);
    open();
    EXPECT_EQ(videoPicture(), kWatchVideo) << "asked when made";
    EXPECT_EQ(watchVideoButton()->getPictureFile(QNButton::Look::Pressed), kWatchVideo);

    platform().setVideoAvailable(false);
    loop.runFor(1.0);
    EXPECT_EQ(videoPicture(), kWatchDisabled);
    EXPECT_EQ(watchVideoButton()->getPictureFile(QNButton::Look::Pressed), kWatchDisabled);
    EXPECT_TRUE(watchVideoButton()->isEnabled());

    platform().setVideoAvailable(true);
    loop.runFor(1.0);
    EXPECT_EQ(videoPicture(), kWatchVideo);
}

TEST_F(EarnCoinsVideoTest, ATapAsksForAVideoAlsoWhenNoneIsReady) {
    open();
    ASSERT_EQ(videoPicture(), kWatchDisabled);
    watch();
}

TEST_F(EarnCoinsVideoTest, ARewardedVideoFliesUpAndCreditsTheVideoCoinsWhenTheFlyUpEnds) {
    open();
    watch();
    platform().reportVideo(1);
    EXPECT_EQ(callsBesideAvailability(), (Calls{videoEvent("25"), kPreload}));
    ASSERT_EQ(flyUps().size(), 1u);
    eng::Label* flyUp = flyUps()[0];
    expectLabel(flyUp, "+25", "Dosis-Medium.otf", 26, eng::Vec2(-230, 110));

    step();
    EXPECT_EQ(soundsStarted(), Calls{"collect_coins.mp4"}) << "as the fly-up starts";
    // The amount credited is the one of the moment the fly-up ends.
    EconomyManager::setRewardedVideoCoinsCount(30);
    loop.runFor(1.1);
    EXPECT_EQ(balance(), 100);
    loop.runFor(0.15);
    EXPECT_EQ(balance(), 130);
    ASSERT_NE(lastTransaction(), nullptr);
    EXPECT_STREQ(lastTransaction()->getType(), "video");
    EXPECT_EQ(lastTransaction()->getAmount(), 30);

    // The faded label stays where it flew.
    EXPECT_EQ(flyUps(), std::vector<eng::Label*>{flyUp});
    EXPECT_EQ(flyUp->getPosition(), eng::Vec2(-290, 180));
    EXPECT_EQ(flyUp->getOpacity(), 0);
    EXPECT_EQ(soundsStarted(), Calls{"collect_coins.mp4"});
}

TEST_F(EarnCoinsVideoTest, AVideoWithoutRewardOnlyPreloadsTheNext) {
    open();
    watch();
    const int transactions = transactionCount();
    platform().reportVideo(0);
    EXPECT_EQ(callsBesideAvailability(), Calls{kPreload});
    loop.runFor(2.0);
    EXPECT_TRUE(flyUps().empty());
    EXPECT_EQ(balance(), 100);
    EXPECT_EQ(transactionCount(), transactions);
    EXPECT_TRUE(soundsStarted().empty());
}

TEST_F(EarnCoinsVideoTest, ARewardClosedOffOrComingAfterTheDialogIsGoneCreditsNothing) {
    struct Case {
        const char* name;
        bool resultBeforeClosing;  // the fly-up has begun when the dialog closes
        Calls sounds;              // after the close button's click
    };
    const Case cases[] = {
        {"closed during the fly-up", true, {"collect_coins.mp4", "button_click.mp4"}},
        {"result after closing", false, {"button_click.mp4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        watch();
        const int transactions = transactionCount();
        if (c.resultBeforeClosing) {
            platform().reportVideo(1);
            loop.runFor(0.5);
        }
        tap(closeButton());
        ASSERT_TRUE(childrenOf<EarnCoinsDialog>(scene).empty());
        if (!c.resultBeforeClosing)
            platform().reportVideo(1);
        loop.runFor(2.0);

        // The event still goes out for the reward, and the next video is preloaded.
        EXPECT_EQ(callsBesideAvailability(), (Calls{videoEvent("25"), kPreload}));
        EXPECT_EQ(balance(), 100);
        EXPECT_EQ(transactionCount(), transactions);
        EXPECT_EQ(soundsStarted(), c.sounds);
    }
}

}  // namespace
