// The profile cache driven by the platform: session reports, the own profile, the launch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "engine/app/Application.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "support/GraphRequests.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "vexa/facebook/Facebook.h"

namespace {

using jni_testing::JniTest;
using vexa::facebook::Facebook;
using vexa::facebook::FacebookLoginStatusChangedNotification;
using vexa::facebook::Session;
using Texts = std::vector<std::string>;

// Each test begins with no graph requests pending and with a listener on the director's dispatcher
// that counts login status events in statusEvents_. Requests are forgotten again in TearDown, so a
// completion that refers to a finished test's locals is not left for the next one.
class FacebookCacheCrossingTest : public JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        testing_support::forgetGraphRequests();
        listener_ = eng::Director::instance().getEventDispatcher().addCustomEventListener(
            FacebookLoginStatusChangedNotification, [this](eng::CustomEvent*) { ++statusEvents_; });
    }
    void TearDown() override {
        // The listener's lambda holds this, so it has to leave the shared dispatcher before the
        // fixture is destroyed.
        eng::Director::instance().getEventDispatcher().removeEventListener(listener_);
        testing_support::forgetGraphRequests();
        JniTest::TearDown();
    }

    // Ends last: the caches made here must not hear later reports over a folder that is gone.
    jni_testing::ScopedStartupSession startupSession_;
    testing_support::ScopedWritableFolder writable_;
    // Members end in reverse order, so the pool ends before writable_ and autoreleased objects go
    // while the folder still exists.
    eng::AutoreleasePool::Scope pool_;
    eng::EventListener* listener_ = nullptr;
    int statusEvents_ = 0;
};

TEST_F(FacebookCacheCrossingTest, OpenReportFetchesTheOwnProfileAndCloseReportForgetsIt) {
    Facebook facebook;
    platform().reportSessionState(Session::OPENED, {"public_profile"});
    EXPECT_EQ(platform().recordedCalls(),
              Texts{R"(com/vexa/facebook/Request.request(1, "me", Bundle{}, 0))"});
    EXPECT_EQ(statusEvents_, 1);

    // Code 1 is the one in the request recorded above; the status event was already counted before
    // this answer.
    platform().answerRequest(1, 0, R"({"id":"42","name":"Zoë Traveller"})");
    vexa::facebook::GraphUser* user = facebook.getUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getName(), "Zoë Traveller");

    platform().reportSessionState(Session::CLOSED, {});
    EXPECT_EQ(statusEvents_, 2);
    EXPECT_EQ(facebook.getUser(), nullptr);
    EXPECT_EQ(platform().recordedCalls().size(), 1u);  // closing asks nothing more
}

TEST_F(FacebookCacheCrossingTest, StartReopensSilentlyOnlyASessionWithALoadedToken) {
    Facebook facebook;
    for (int state = Session::CREATED; state <= Session::CLOSED; ++state) {
        platform().reportSessionState(state, {});
        // An OPENED report sends a profile request of its own, so the recorder is emptied to leave
        // just what start() sends.
        platform().reset();
        facebook.start();
        const Texts expected = state == Session::CREATED_TOKEN_LOADED
                                   ? Texts{"com/vexa/facebook/Session.open(false, [], 3, 3)"}
                                   : Texts{};
        EXPECT_EQ(platform().recordedCalls(), expected) << state;
    }
}

TEST_F(FacebookCacheCrossingTest, AFetchThePlatformRejectsEndsAndTheNextFetchRuns) {
    using vexa::facebook::GraphScore;
    using vexa::facebook::GraphUser;
    struct Case {
        const char* name;
        // Starts the fetch; its completion appends the error it got to `errors`.
        std::function<void(Facebook&, std::vector<int>& errors)> fetch;
        const char* path;
    };
    const Case cases[] = {
        {"own profile",
         [](Facebook& facebook, std::vector<int>& errors) {
             facebook.fetchUserDetails(
                 [&errors](int error, GraphUser*) { errors.push_back(error); });
         },
         "me"},
        {"friends",
         [](Facebook& facebook, std::vector<int>& errors) {
             facebook.fetchFriends([&errors](int error, const eng::RefVector<GraphUser>&) {
                 errors.push_back(error);
             });
         },
         "me/friends"},
        {"scores",
         [](Facebook& facebook, std::vector<int>& errors) {
             facebook.fetchScores([&errors](int error, const eng::RefVector<GraphScore>&) {
                 errors.push_back(error);
             });
         },
         "stand-in-app/scores"},
    };
    for (const Case& c : cases) {
        // Forgetting requests and resetting the platform lets the codes run from 1 again in each
        // case: the rejected fetch takes 1, the repeated one 2.
        testing_support::forgetGraphRequests();
        platform().reset();
        Facebook facebook;
        std::vector<int> errors;
        testing_support::LogCapture capture;
        platform().failNextCall("platform busy");
        c.fetch(facebook, errors);
        // The completion has already run with -1 when fetch returns; a rejected request needs no
        // answer to end.
        EXPECT_EQ(errors, std::vector<int>{-1}) << c.name;

        c.fetch(facebook, errors);
        // This message would mean the rejected fetch still counted as running and blocked the
        // second.
        EXPECT_FALSE(capture.contains("another request is in progress")) << c.name;
        // A rejected call is recorded as well, so both attempts appear here.
        const Texts calls = platform().recordedCalls();
        ASSERT_EQ(calls.size(), 2u) << c.name;
        // The path's closing quote is part of the search, so a request for me/friends would not
        // pass as one for me.
        EXPECT_NE(calls[1].find(std::string("(2, \"") + c.path + "\""), std::string::npos)
            << c.name << ": " << calls[1];
        // One answer suits the three fetches: id and name serve the profile, the empty data list
        // serves friends and scores.
        platform().answerRequest(2, 0, R"({"id":"42","name":"Ann","data":[]})");
        EXPECT_EQ(errors, (std::vector<int>{-1, 0})) << c.name;
    }
}

TEST_F(FacebookCacheCrossingTest, LaunchStartsThePlatformSessionThenReopensALoadedToken) {
    // Reported before run(), so that the launch finds a token already loaded and has a session to
    // reopen.
    platform().reportSessionState(Session::CREATED_TOKEN_LOADED, {});
    // A virtual clock keeps the launch away from the machine's audio device.
    eng::Clock::useVirtual(eng::Clock::wallMicroseconds());
    EXPECT_TRUE(eng::Application::getInstance()->run());

    const Texts expected = {
        "com/vexa/facebook/Session.start()",
        "com/vexa/facebook/Session.open(false, [], 3, 3)",
    };
    EXPECT_EQ(platform().recordedCalls(), expected);
    // Search paths, the default pixel format and the clock are shared by the whole process, so
    // they are put back for later tests. The checks above are EXPECTs, which don't return, so a
    // failed one still reaches these lines.
    eng::Files::instance().setSearchPaths({});
    eng::Texture::setDefaultPixelFormat(eng::Texture::PixelFormat::RGBA8888);
    eng::Clock::useReal();
}

}  // namespace
