// The login screen's buttons crossing into the Java stand-in: the Facebook session opened and
// closed, the own profile fetched on the login-status event and greeted, the Twitter login
// greeted, and the video preloaded by Play.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "controller/Scenes/LoginLayer.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "jni/vexa/twitter/TwitterAndroid.h"
#include "support/GraphRequests.h"
#include "support/LogCapture.h"
#include "support/RoadMapTest.h"
#include "vexa/facebook/Facebook.h"
#include "vexa/facebook/Session.h"
#include "view/QNButton.h"

namespace {

using vexa::facebook::Session;
using Calls = std::vector<std::string>;

const char* const kOpen = R"(com/vexa/facebook/Session.open(true, ["user_friends"], 3, 0))";
const char* const kMeRequestFormat = R"(com/vexa/facebook/Request.request(%d, "me", Bundle{}, 0))";

std::string meRequest(int code) {
    char line[128];
    std::snprintf(line, sizeof line, kMeRequestFormat, code);
    return line;
}

// The login screen on stage over the Java machine's thread, with the profile cache following
// the platform's session as after a launch.
class LoginButtonsTest : public testing_support::RoadMapTest {
  protected:
    void SetUp() override {
        RoadMapTest::SetUp();
        jni_.emplace();
        testing_support::forgetGraphRequests();
        vexa::jni::TwitterAndroid::_currentLoginCallback = nullptr;
        vexa::facebook::Facebook::getInstance();
        eng::Device::clearRecords();
        eng::Scene* scene = eng::Scene::create();
        login = LoginLayer::create();
        scene->addChild(login);
        eng::Director::instance().replaceScene(scene);
        step();
    }

    void TearDown() override {
        testing_support::forgetGraphRequests();
        jni_.reset();
        RoadMapTest::TearDown();
    }

    jni_testing::JavaPlatform& platform() { return jni_->platform(); }

    static std::vector<std::string> greetings() {
        std::vector<std::string> lines;
        for (const eng::Device::MessageBox& box : eng::Device::messageBoxes())
            lines.push_back(box.title + ": " + box.text);
        return lines;
    }

    jni_testing::ScopedStartupSession startupSession_;
    std::optional<jni_testing::JniTestScope> jni_;
    LoginLayer* login = nullptr;
};

TEST_F(LoginButtonsTest, FacebookOpensTheSessionGreetsTheFetchedProfileAndClosesIt) {
    tapOn(*login->getFacebookButton());
    EXPECT_EQ(platform().recordedCalls(), Calls{kOpen});

    // The cache asks for the own profile, and the screen, hearing the event, asks too.
    platform().reset();
    platform().reportSessionState(Session::OPENED, {"public_profile", "user_friends"});
    EXPECT_EQ(platform().recordedCalls(), (Calls{meRequest(1), meRequest(2)}));
    platform().answerRequest(2, 0, R"({"id":"42","name":"Zoë Traveller"})");
    EXPECT_EQ(greetings(), Calls{"Connected as: Zoë Traveller"});

    // With the profile cached a further report fetches nothing and greets nobody.
    platform().reset();
    platform().reportSessionState(Session::OPENED_TOKEN_UPDATED, {"public_profile"});
    EXPECT_EQ(platform().recordedCalls(), Calls{});
    EXPECT_EQ(greetings().size(), 1u);

    tapOn(*login->getFacebookButton());
    EXPECT_EQ(platform().recordedCalls(), Calls{"com/vexa/facebook/Session.close()"});
    platform().reset();
    platform().reportSessionState(Session::CLOSED, {});
    tapOn(*login->getFacebookButton());
    EXPECT_EQ(platform().recordedCalls(), Calls{kOpen});
}

TEST_F(LoginButtonsTest, AFailedProfileFetchGreetsNobody) {
    platform().reportSessionState(Session::OPENED, {"user_friends"});
    platform().answerRequest(2, 1, "");
    EXPECT_EQ(greetings(), Calls{});
}

TEST_F(LoginButtonsTest, TwitterLogsInAndGreetsTheUserByName) {
    testing_support::LogCapture log;
    tapOn(*login->getTwitterButton());
    EXPECT_EQ(platform().recordedCalls(), Calls{"com/vexa/twitter/Twitter.login()"});
    EXPECT_TRUE(log.contains("twtConnectBtn Clicked \n"));

    platform().answerLogin("Zoë", "7", 1);  // the result code is not looked at
    EXPECT_EQ(greetings(), Calls{"Connected as: Zoë"});
    EXPECT_TRUE(log.contains("username: Zoë"));
}

TEST_F(LoginButtonsTest, PlayPreloadsAVideoBeforeTheLoginAsksForTheDevice) {
    startBackend();
    backend.on("POST", "/app_user_login",
               testing_support::Reply::json(200, R"({"status":"FAIL"})"));
    tapOn(*login->getPlayButton());
    EXPECT_EQ(platform().recordedCalls(), (Calls{"com/vexa/admob/AdMobManager.loadRewardedVideo()",
                                                 "com/vexa/utils/DeviceUtils.deviceID()"}));
}

}  // namespace
