// The platform services crossing into the Java stand-in, and the rewarded video's native.
#include <gtest/gtest.h>

#include <functional>

#include "JavaPlatform.h"
#include "engine/platform/KeyValueStore.h"
#include "jni/vexa/admob/AdMobManagerAndroid.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "vexa/admob/AdMobManager.h"
#include "vexa/appsflyer/AppsFlyerManager.h"
#include "vexa/rate/RateManager.h"
#include "vexa/utils/DeviceUtils.h"
#include "vexa/utils/NotificationUtils.h"

namespace {

using jni_testing::JniTest;
using testing_support::LogCapture;
using Calls = std::vector<std::string>;

class PlatformServicesTest : public JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        // The completion is static and stays registered after a result, so one from an earlier
        // test would still be there. Tests that expect an empty _callback need it dropped first.
        vexa::jni::AdMobManagerAndroid::_callback = nullptr;
    }

    // A completion that appends its results to `results`.
    static std::function<void(bool)> recordInto(std::vector<bool>& results) {
        // Holds the vector by reference, so the vector must live as long as a result may still be
        // reported. SetUp drops a leftover completion before the next test can report one.
        return [&results](bool rewarded) { results.push_back(rewarded); };
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it stays in place
    // while the restart test drops the store and opens it again.
    testing_support::ScopedWritableFolder writable_;
};

// One operation and the single line the recorder must hold after it. Texts appear quoted in that
// line, as Recorder.format writes them.
struct CrossingCase {
    const char* name;
    std::function<void()> action;
    const char* call;
};

TEST_F(PlatformServicesTest, EachOperationCallsItsPlatformMethodWithItsArguments) {
    const CrossingCase cases[] = {
        {"preload", [] { AdMobManager::loadVideo(); },
         "com/vexa/admob/AdMobManager.loadRewardedVideo()"},
        {"availability", [] { AdMobManager::isRewardedVideoAvailable(); },
         "com/vexa/admob/AdMobManager.isVideoAvailable()"},
        {"showing", [] { AdMobManager::showRewardedVideo(nullptr); },
         "com/vexa/admob/AdMobManager.showRewardedVideo()"},
        {"video event", [] { AppsFlyerManager::sendRewardedVideoStatistics("50"); },
         R"(com/vexa/appsflyer/AppsFlyerManager.sendRewardedVideoStatistics("50"))"},
        {"level event", [] { AppsFlyerManager::sendLevelCompleteStatistics("Greece: Athens 2"); },
         R"(com/vexa/appsflyer/AppsFlyerManager.sendLevelCompleteStatistics("Greece: Athens 2"))"},
        {"empty event", [] { AppsFlyerManager::sendLevelCompleteStatistics(""); },
         R"(com/vexa/appsflyer/AppsFlyerManager.sendLevelCompleteStatistics(""))"},
        {"daily reminder",
         [] {
             // The delay is a number here but crosses as text: 86400 is recorded as "86400", in
             // quotes.
             NotificationUtils::scheduleNotification("Daily coins gift is waiting for you!", 86400);
         },
         R"(com/vexa/utils/NotificationUtils.scheduleNotification("Daily coins gift is waiting for you!", "86400"))"},
        {"chest reminder",
         [] {
             NotificationUtils::scheduleNotification("Chest unlocked! Ship is waiting for you!",
                                                     1200);
         },
         R"(com/vexa/utils/NotificationUtils.scheduleNotification("Chest unlocked! Ship is waiting for you!", "1200"))"},
        {"device", [] { DeviceUtils::deviceID(); }, "com/vexa/utils/DeviceUtils.deviceID()"},
        {"rating", [] { RateManager::rate(); }, "com/vexa/rate/RateManager.rate()"},
    };
    for (const CrossingCase& c : cases) {
        // Empties the record, so that the comparison below sees this case's call alone; a missing,
        // repeated or additional call fails it.
        platform().reset();
        c.action();
        EXPECT_EQ(platform().recordedCalls(), Calls{c.call}) << c.name;
    }
}

TEST_F(PlatformServicesTest, AnswersComeFromThePlatform) {
    EXPECT_EQ(DeviceUtils::deviceID(), "stand-in-device");
    platform().setDeviceID("3f2a-device-77");
    EXPECT_EQ(DeviceUtils::deviceID(), "3f2a-device-77");

    EXPECT_FALSE(AdMobManager::isRewardedVideoAvailable());
    platform().setVideoAvailable(true);
    EXPECT_TRUE(AdMobManager::isRewardedVideoAvailable());
}

// A null Java string must become an empty std::string; the caller gets no sign that the platform
// had no answer.
TEST_F(PlatformServicesTest, NullDeviceIdentifierReadsAsEmpty) {
    platform().setDeviceID(nullptr);
    EXPECT_EQ(DeviceUtils::deviceID(), "");
}

TEST_F(PlatformServicesTest, RatedStaysRatedAfterARestart) {
    EXPECT_FALSE(RateManager::isRated());
    RateManager::rate();
    EXPECT_TRUE(RateManager::isRated());
    eng::KeyValueStore::destroyInstance();  // a restart reads the flushed file again
    EXPECT_TRUE(RateManager::isRated());
    // Checks the key by its text as well: a settings file written under this key would read as not
    // rated if the key were renamed.
    EXPECT_TRUE(eng::KeyValueStore::instance().getBool("application_rated"));
}

// One showing may get several results, as a result does not use up the completion. 0 gives false
// while 1 and 7 both give true, so the code must not be compared with 1.
TEST_F(PlatformServicesTest, VideoResultRunsTheCompletionEachTimeItComes) {
    std::vector<bool> results;
    AdMobManager::showRewardedVideo(recordInto(results));
    platform().reportVideo(1);
    platform().reportVideo(0);
    platform().reportVideo(7);
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
}

// There is one slot for a pending completion. The replaced one is dropped without being called,
// not even with false.
TEST_F(PlatformServicesTest, SecondShowingReplacesThePendingCompletion) {
    std::vector<bool> first;
    std::vector<bool> second;
    AdMobManager::showRewardedVideo(recordInto(first));
    AdMobManager::showRewardedVideo(recordInto(second));
    platform().reportVideo(1);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{true});
}

// Calling an empty std::function throws std::bad_function_call, so the native has to check the
// slot before it runs it.
TEST_F(PlatformServicesTest, VideoResultWithoutAShowingIsIgnored) {
    platform().reportVideo(1);
    EXPECT_FALSE(vexa::jni::AdMobManagerAndroid::_callback);
}

TEST_F(PlatformServicesTest, CompletionMayShowTheNextVideo) {
    std::vector<std::string> runs;
    // Captures big enough to live on the heap, so that freeing them while they run would show.
    const std::string first = "the first completion, still whole after it replaced itself";
    // Showing the next video from inside a completion overwrites the slot that holds the running
    // completion. The native must therefore keep the running function alive until it returns.
    AdMobManager::showRewardedVideo([&runs, first](bool) {
        AdMobManager::showRewardedVideo(
            [&runs](bool rewarded) { runs.push_back(rewarded ? "next rewarded" : "next not"); });
        // Reads its own capture after the replacement, which works only if the closure still
        // exists at this point.
        runs.push_back(first);
    });
    platform().reportVideo(1);
    platform().reportVideo(0);
    // The first report runs the outer completion, which adds its text; the second report, 0,
    // reaches the inner one and adds "next not".
    EXPECT_EQ(runs, (std::vector<std::string>{first, "next not"}));
}

// A Java exception left pending would make most further JNI calls illegal, so the bridge has to
// clear it before it returns a default.
TEST_F(PlatformServicesTest, JavaExceptionIsClearedLoggedAndGivesTheDefault) {
    LogCapture capture;
    platform().failNextCall("platform down");
    AdMobManager::loadVideo();
    EXPECT_TRUE(capture.contains(
        "AdMobManagerAndroid::loadRewardedVideo - Java exception: java.lang.IllegalStateException: "
        "platform down"));

    platform().setVideoAvailable(true);
    platform().failNextCall("no ads");
    EXPECT_FALSE(AdMobManager::isRewardedVideoAvailable());
    // failNextCall covers a single call, so it is armed again before each operation.
    platform().failNextCall("no id");
    EXPECT_EQ(DeviceUtils::deviceID(), "");
    // One line each for the preload, the availability and the device identifier.
    EXPECT_EQ(capture.count("Java exception: java.lang.IllegalStateException"), 3);
}

TEST_F(PlatformServicesTest, AShowingThePlatformRejectsEndsAtOnceUnrewarded) {
    std::vector<bool> results;
    platform().failNextCall("no ad network");
    AdMobManager::showRewardedVideo(recordInto(results));
    // The completion has run with false before showRewardedVideo returned; no report from the
    // platform was needed.
    EXPECT_EQ(results, std::vector<bool>{false});

    // The failure was armed for one call, so this showing goes through, and its report adds true
    // to the same vector after the earlier false.
    AdMobManager::showRewardedVideo(recordInto(results));
    platform().reportVideo(1);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(PlatformServicesTest, WithoutAJavaMachineNothingCrossesAndDefaultsAreGiven) {
    LogCapture capture;
    {
        jni_testing::ScopedNoJavaMachine noMachine;
        EXPECT_EQ(DeviceUtils::deviceID(), "");
        EXPECT_FALSE(AdMobManager::isRewardedVideoAvailable());
        NotificationUtils::scheduleNotification("Daily coins gift is waiting for you!", 86400);
        RateManager::rate();
    }

    EXPECT_TRUE(platform().recordedCalls().empty());
    EXPECT_TRUE(capture.contains("DeviceUtilsAndroid::deviceID - Java platform not ready"));
    EXPECT_TRUE(capture.contains(
        "NotificationUtilsAndroid::scheduleNotification - Java platform not ready"));
    EXPECT_TRUE(RateManager::isRated());  // the flag is set whether or not the store opened
}

TEST_F(PlatformServicesTest, TheOtherPlatformsVariantsDoNothing) {
    // Makes the platform ready to say yes, so the false below shows that the IOS variant never
    // asked it.
    platform().setVideoAvailable(true);
    std::vector<bool> results;
    EXPECT_FALSE(AdMobManager::isRewardedVideoAvailableIOS());
    AdMobManager::showRewardedVideoIOS(recordInto(results));
    AdMobManager::loadVideoIOS();
    AppsFlyerManager::sendRewardedVideoStatisticsIOS("50");
    AppsFlyerManager::sendLevelCompleteStatisticsIOS("111");

    EXPECT_TRUE(platform().recordedCalls().empty());
    EXPECT_FALSE(vexa::jni::AdMobManagerAndroid::_callback);
    // The completion given to the IOS variant was not registered, so a report on this platform
    // must not reach it.
    platform().reportVideo(1);
    EXPECT_TRUE(results.empty());
}

}  // namespace
