// The login screen driven by touches on the virtual clock against the loopback backend: the play
// button's road to the road map with the uploads in order, a stored token, a failed login, the
// social buttons without a Java platform, and the screen's animations and sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/core/AuthManager.h"
#include "controller/Dialogs/NoNetworkDialog.h"
#include "controller/Scenes/LoadingLayer.h"
#include "controller/Scenes/LoginLayer.h"
#include "controller/Scenes/RoadMapLayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/LoginReply.h"
#include "support/MainThreadPump.h"
#include "support/MissingArt.h"
#include "support/RoadMapTest.h"
#include "vexa/facebook/Facebook.h"
#include "vexa/utils/JsonUtils.h"
#include "view/QNButton.h"

namespace {

using testing_support::LogCapture;
using testing_support::pumpMainThreadUntil;
using testing_support::Reply;
using Texts = std::vector<std::string>;

const double kPatience = 20;  // real seconds a network wait takes at most
const int kFramesForTheLoading = 300;
const char* const kLoginPath = "/app_user_login";
const Texts kUploads = {"POST /save_game_log", "POST /save_user_balance_info",
                        "POST /save_gift_log"};

std::string goodLogin() {
    return vexa::utils::JsonUtils::toJsonString(testing_support::goodLoginReply());
}

eng::Director& director() {
    return eng::Director::instance();
}

class LoginScreenTest : public testing_support::RoadMapTest {
  protected:
    void SetUp() override {
        RoadMapTest::SetUp();
        startBackend();
        // The catalogue is kept; every upload is taken.
        backend.on("GET", "/shuffles_per_complexity", Reply::json(200, R"({"status":"FAIL"})"));
        for (const char* path : {"/save_game_log", "/save_user_balance_info", "/save_gift_log"})
            backend.on("POST", path, Reply::json(200, R"({"status":"OK"})"));
    }

    // The login screen in place of the running scene, on stage.
    LoginLayer* openLogin() {
        eng::Scene* scene = eng::Scene::create();
        login = LoginLayer::create();
        scene->addChild(login);
        director().replaceScene(scene);
        step();
        return login;
    }

    // After a tap on Play: pumps the replies until the login's completion has acted (a loading
    // scene pushed, or the no-network dialog shown), then steps onto what it made.
    bool waitForTheLoginsAnswer() {
        const bool answered = pumpMainThreadUntil(
            [this] { return director().getSceneCount() == 2 || dialogOnLogin() != nullptr; },
            kPatience);
        step();
        return answered;
    }

    // From the loading scene on top: the pictures decoded, then frames until the road map runs.
    bool runUntilTheRoadMap() {
        const LoadingLayer* loading = shown<LoadingLayer>();
        if (loading == nullptr ||
            !pumpMainThreadUntil([loading] { return loading->isEverythingLoaded(); }, kPatience))
            return false;
        return loop.runUntil([this] { return shown<RoadMapLayer>() != nullptr; },
                             kFramesForTheLoading);
    }

    NoNetworkDialog* dialogOnLogin() const {
        for (eng::Node* child : login->getChildren()) {
            if (auto* dialog = dynamic_cast<NoNetworkDialog*>(child))
                return dialog;
        }
        return nullptr;
    }

    // "METHOD /path" of every request the backend received, in order, once `count` are in.
    Texts requestsOnceThereAre(std::size_t count) {
        pumpMainThreadUntil([this, count] { return backend.requestCount() >= count; }, kPatience);
        Texts lines;
        for (const testing_support::RecordedRequest& request : backend.requests())
            lines.push_back(request.method + " " + request.path);
        return lines;
    }

    // The layer's sprite showing `picture`, or null.
    const eng::Sprite* spriteShowing(const std::string& picture) const {
        const eng::Texture* texture = eng::TextureCache::instance().addImage(picture);
        for (eng::Node* child : login->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (sprite != nullptr && sprite->getTexture() == texture)
                return sprite;
        }
        return nullptr;
    }

    static bool effectIsActive(const std::string& path) {
        for (const eng::AudioEngine::Effect& effect :
             eng::AudioEngine::instance().activeEffects()) {
            if (effect.path == path)
                return true;
        }
        return false;
    }

    LoginLayer* login = nullptr;
};

// The uploads go one after another, each after the one before, here failed and cut off.
TEST_F(LoginScreenTest, AGoodLoginLoadsTheRoadMapAsTheOnlySceneAndStartsTheUploadsInOrder) {
    backend.on("POST", kLoginPath, Reply::json(200, goodLogin()));
    backend.on("POST", "/save_game_log", Reply::json(500, ""));
    backend.on("POST", "/save_user_balance_info", Reply::dropConnection());
    LogCapture log;
    openLogin();
    QNButton* play = login->getPlayButton();
    tapOn(*play);
    EXPECT_FALSE(play->isEnabled());
    tapOn(*play);  // while the login runs: nothing

    ASSERT_TRUE(waitForTheLoginsAnswer());
    EXPECT_EQ(director().getSceneCount(), 2u) << "the login scene under the loading scene";
    EXPECT_NE(shown<LoadingLayer>(), nullptr);
    EXPECT_TRUE(play->isEnabled());
    EXPECT_FALSE(effectIsActive("wood_creak.mp4"));
    EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "tok-42");

    ASSERT_TRUE(runUntilTheRoadMap());
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_TRUE(log.contains("removed login layer frames"));
    loop.runFor(3);  // the map on its own, after the login and the loading emptied the caches
    EXPECT_EQ(testing_support::missingArtLines(log), Texts{});

    Texts expected = {"GET /shuffles_per_complexity", "POST /app_user_login"};
    expected.insert(expected.end(), kUploads.begin(), kUploads.end());
    EXPECT_EQ(requestsOnceThereAre(5), expected);
    // Going back from the map never returns to the login screen.
    director().popScene();
    step();
    EXPECT_FALSE(director().hasScenes());
}

TEST_F(LoginScreenTest, AStoredTokenGoesOnToTheRoadMapWhenTheLoginFails) {
    AuthManager::getInstance()->setAuthToken("kept-token");
    backend.on("POST", kLoginPath, Reply::dropConnection());
    openLogin();
    tapOn(*login->getPlayButton());

    ASSERT_TRUE(waitForTheLoginsAnswer());
    EXPECT_EQ(dialogOnLogin(), nullptr);
    ASSERT_TRUE(runUntilTheRoadMap());
    EXPECT_EQ(director().getSceneCount(), 1u);
    const std::vector<testing_support::RecordedRequest> requests = backend.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, kLoginPath);
    EXPECT_EQ(requests[1].header("session-token"), "kept-token");
    EXPECT_EQ(AuthManager::getInstance()->getAuthToken(), "kept-token");
}

// Each tap on Play asks again; the dialog keeps Play from taps until its OK.
TEST_F(LoginScreenTest, AFailedLoginWithoutTokenShowsTheNoNetworkDialogEveryTime) {
    backend.on("POST", kLoginPath, Reply::json(200, R"({"status":"FAIL"})"));
    LogCapture log;
    openLogin();
    QNButton* play = login->getPlayButton();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        tapOn(*play);
        ASSERT_TRUE(waitForTheLoginsAnswer());
        NoNetworkDialog* dialog = dialogOnLogin();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(play->isEnabled());
        EXPECT_EQ(director().getSceneCount(), 1u);
        EXPECT_NE(shown<LoginLayer>(), nullptr);

        tapOn(*play);  // under the dialog
        EXPECT_EQ(requestsOnceThereAre(0).size(), 2u * static_cast<std::size_t>(attempt));
        ASSERT_TRUE(tapButton("OK"));
        EXPECT_EQ(dialogOnLogin(), nullptr);
    }
    EXPECT_TRUE(effectIsActive("wood_creak.mp4")) << "the screen stays with its sounds";
    loop.runFor(3);  // OK dropped the frames nothing held: the screen keeps its own
    EXPECT_EQ(testing_support::missingArtLines(log), Texts{});
}

TEST_F(LoginScreenTest, TheSocialButtonsOnlyLogWithoutAJavaPlatformAndPlayStillWorks) {
    backend.on("POST", kLoginPath, Reply::json(200, goodLogin()));
    openLogin();
    LogCapture log;
    tapOn(*login->getFacebookButton());
    director().getEventDispatcher().dispatchCustomEvent(
        vexa::facebook::FacebookLoginStatusChangedNotification);
    tapOn(*login->getTwitterButton());
    EXPECT_EQ(log.lines(), (Texts{"TwitterAndroid::login - Java platform not ready",
                                  "twtConnectBtn Clicked \n"}));

    tapOn(*login->getPlayButton());
    ASSERT_TRUE(waitForTheLoginsAnswer());
    EXPECT_NE(shown<LoadingLayer>(), nullptr);
}

TEST_F(LoginScreenTest, ConnectButtonsBobInOppositePhaseTheAnchorSwingsAndTheWheelTurns) {
    openLogin();
    QNButton* facebook = login->getFacebookButton();
    QNButton* twitter = login->getTwitterButton();
    const eng::Sprite* wheel = spriteShowing("wheel.png");
    const eng::Sprite* anchor = spriteShowing("login_anchor@2x.png");
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(anchor, nullptr);
    const float facebookY = facebook->getPositionY();
    const float twitterY = twitter->getPositionY();
    EXPECT_FLOAT_EQ(anchor->getRotation(), -40);

    struct Moment {
        double at;  // seconds after the first frame on stage
        float bob;  // the Facebook button's lift; the Twitter button's is the opposite
        float anchorDegrees;
        float wheelDegrees;
    };
    // The anchor: +80 in 1.2 s, 0.1 s still, -80 in 1.2 s, 0.1 s still. The wheel: +40 in 1 s,
    // -40 in 1 s, +130 in 1.5 s.
    const Moment moments[] = {{1.0, 5, -40 + 80 / 1.2f, 40},
                              {1.2, 4, 40, 32},
                              {2.0, 0, 40 - 0.7f * 80 / 1.2f, 0},
                              {2.6, -3, -40, 0.6f * 130 / 1.5f},
                              {3.5, -2.5f, -40 + 0.9f * 80 / 1.2f, 130},
                              {4.0, 0, 40 - 0.1f * 80 / 1.2f, 150}};
    double elapsed = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        loop.runFor(moment.at - elapsed);
        elapsed = moment.at;
        EXPECT_NEAR(facebook->getPositionY() - facebookY, moment.bob, 0.1);
        EXPECT_NEAR(twitter->getPositionY() - twitterY, -moment.bob, 0.1);
        EXPECT_NEAR(anchor->getRotation(), moment.anchorDegrees, 0.5);
        EXPECT_NEAR(wheel->getRotation(), moment.wheelDegrees, 0.5);
    }
}

TEST_F(LoginScreenTest, BothSoundsLoopAtTheSharedVolumeWhileSoundIsOn) {
    openLogin();
    const std::vector<eng::AudioEngine::Effect> effects =
        eng::AudioEngine::instance().activeEffects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].path, "wood_creak.mp4");
    EXPECT_EQ(effects[1].path, "loading_sound.mp4");
    EXPECT_TRUE(effects[0].loop && effects[1].loop);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.3f);
}

}  // namespace
