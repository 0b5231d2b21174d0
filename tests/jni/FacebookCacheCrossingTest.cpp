// The profile cache driven by the platform: session reports, the own profile, the launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Texture.h"
#include "support/GraphRequests.h"
#include "support/TempDir.h"
#include "vexa/facebook/Facebook.h"

namespace {

using jni_testing::JniTest;
using vexa::facebook::Facebook;
using vexa::facebook::FacebookLoginStatusChangedNotification;
using vexa::facebook::Session;
using Texts = std::vector<std::string>;

// Counts the login status notifications while the platform reports session states, so a test can
// tell that a report was announced as well as stored.
class FacebookCacheCrossingTest : public JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        testing_support::forgetGraphRequests();
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        listener_ = eng::Director::instance().getEventDispatcher().addCustomEventListener(
            FacebookLoginStatusChangedNotification, [this](eng::CustomEvent*) { ++statusEvents_; });
    }
    void TearDown() override {
        eng::Director::instance().getEventDispatcher().removeEventListener(listener_);
        testing_support::forgetGraphRequests();
        JniTest::TearDown();
    }

    // Ends last: the caches made here must not hear later reports over a folder that is gone.
    jni_testing::ScopedStartupSession startupSession_;
    testing_support::ScopedWritableFolder writable_;
    // Declared after writable_ and so destroyed before it: pooled objects are released while the
    // folder still exists.
    eng::AutoreleasePool::Scope pool_;
    eng::EventListener* listener_ = nullptr;
    int statusEvents_ = 0;
};

TEST_F(FacebookCacheCrossingTest, OpenReportFetchesTheOwnProfileAndCloseReportForgetsIt) {
    Facebook facebook;
    // The opened state alone triggers the request for "me", under code 1, the code answered below.
    platform().reportSessionState(Session::OPENED, {"public_profile"});
    EXPECT_EQ(platform().recordedCalls(),
              Texts{R"(com/vexa/facebook/Request.request(1, "me", Bundle{}, 0))"});
    EXPECT_EQ(statusEvents_, 1);

    platform().answerRequest(1, 0, R"({"id":"42","name":"Zoë Traveller"})");
    vexa::facebook::GraphUser* user = facebook.getUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getName(), "Zoë Traveller");

    platform().reportSessionState(Session::CLOSED, {});
    EXPECT_EQ(statusEvents_, 2);
    EXPECT_EQ(facebook.getUser(), nullptr);
    // The record was not reset since the start, so the one call is still the profile request made
    // on opening.
    EXPECT_EQ(platform().recordedCalls().size(), 1u);  // closing asks nothing more
}

TEST_F(FacebookCacheCrossingTest, StartReopensSilentlyOnlyASessionWithALoadedToken) {
    Facebook facebook;
    // Walks the states from 1 to 7, which relies on the constants being consecutive.
    for (int state = Session::CREATED; state <= Session::CLOSED; ++state) {
        platform().reportSessionState(state, {});
        // Reset after the report and before start(), because a report may itself make a call, as
        // the opened state does with its profile request.
        platform().reset();
        facebook.start();
        // The silent form: no login screen (false), no permissions, and 3 for both audience and
        // behaviour.
        const Texts expected = state == Session::CREATED_TOKEN_LOADED
                                   ? Texts{"com/vexa/facebook/Session.open(false, [], 3, 3)"}
                                   : Texts{};
        EXPECT_EQ(platform().recordedCalls(), expected) << state;
    }
}

TEST_F(FacebookCacheCrossingTest, LaunchStartsThePlatformSessionThenReopensALoadedToken) {
    // Reported before run(), so that the launch already finds a loaded token when it decides about
    // reopening.
    platform().reportSessionState(Session::CREATED_TOKEN_LOADED, {});
    EXPECT_TRUE(eng::Application::getInstance()->run());

    const Texts expected = {
        "com/vexa/facebook/Session.start()",
        "com/vexa/facebook/Session.open(false, [], 3, 3)",
    };
    EXPECT_EQ(platform().recordedCalls(), expected);
    // Search paths and the default pixel format are shared by the whole process, so both are set
    // back after the launch for the tests that follow.
    eng::Files::instance().setSearchPaths({});
    eng::Texture::setDefaultPixelFormat(eng::Texture::PixelFormat::RGBA8888);
}

}  // namespace
