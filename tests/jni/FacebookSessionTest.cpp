// The Facebook session: the platform's reports through the natives, and its requests crossing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "support/LogCapture.h"
#include "vexa/facebook/Session.h"

namespace {

using jni_testing::JniTest;
using testing_support::LogCapture;
using vexa::facebook::DefaultAudience;
using vexa::facebook::LoginBehavior;
using vexa::facebook::Session;
using vexa::facebook::SessionError;
using Texts = std::vector<std::string>;

// What one run of a status callback saw.
struct StatusReport {
    // Pointers are compared by identity. The state is a copy taken during the callback, so later
    // reports cannot change what was recorded.
    Session* session;
    SessionError* error;
    int state;
    bool operator==(const StatusReport& other) const {
        return session == other.session && error == other.error && state == other.state;
    }
};

// Gives each test an active session with a recording callback. The startup session is a member, so
// it is built with the fixture and the session already exists when SetUp asks for it.
class FacebookSessionTest : public JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        session_ = Session::getActiveSession();
        // A fatal failure here keeps the test body from running, so the tests can use session_
        // without checking it.
        ASSERT_NE(session_, nullptr);
        session_->setStatusCallback(recordInto(reports_));
    }
    static Session::StatusCallback recordInto(std::vector<StatusReport>& reports) {
        return [&reports](Session* session, SessionError* error) {
            reports.push_back({session, error, session->getState()});
        };
    }

    // The lines logged, assertions without their place: "Assert failed: Invalid state".
    static Texts withoutPlaces(const Texts& lines) {
        Texts shortened;
        for (const std::string& line : lines) {
            // Tests whether the line starts with the prefix. Other lines must stay whole, since
            // one like "permissions = ()" also contains " (" and would lose its list.
            const bool assertion = line.rfind("Assert failed: ", 0) == 0;
            // Cuts at the last " (", so an earlier parenthesis in the message would survive.
            // Without any, rfind gives npos and substr keeps the whole line.
            shortened.push_back(assertion ? line.substr(0, line.rfind(" (")) : line);
        }
        return shortened;
    }

    jni_testing::ScopedStartupSession startupSession_;
    Session* session_ = nullptr;
    std::vector<StatusReport> reports_;
};

TEST_F(FacebookSessionTest, PlatformsFirstCallCreatedTheActiveSession) {
    EXPECT_EQ(session_->getState(), Session::CREATED);
    EXPECT_EQ(session_->getAppId(), "stand-in-app");
    EXPECT_EQ(session_->getPermissions(), Texts{"public_profile"});
    EXPECT_TRUE(session_->hasPermission("public_profile"));
    // Permissions match as whole names: "public" is not found although "public_profile" begins
    // with it.
    EXPECT_FALSE(session_->hasPermission("public"));
    EXPECT_FALSE(session_->isOpened());
    EXPECT_FALSE(session_->isClosed());
}

TEST_F(FacebookSessionTest, SecondInitMakesANewSessionAndTheEarlierKeepsItsCallback) {
    LogCapture capture;
    // State 2 is CREATED_TOKEN_LOADED. The assertions expected below are logged without stopping
    // the initialisation, which goes on to make the new session.
    platform().initSession(2, "app-2", {"user_friends", "email"});

    const Texts expected = {
        "Assert failed: Try to init twice ???",
        "vexa::jni::Helper::initializing ...",
        "Assert failed: It must be null",
        "Session::init - state = CREATED_TOKEN_LOADED, appid = app-2",
        "Session::init - permissions = [user_friends,email]",
    };
    EXPECT_EQ(withoutPlaces(capture.lines()), expected);
    Session* fresh = Session::getActiveSession();
    ASSERT_NE(fresh, session_);
    EXPECT_EQ(fresh->getState(), Session::CREATED_TOKEN_LOADED);
    EXPECT_EQ(fresh->getAppId(), "app-2");
    EXPECT_EQ(fresh->getPermissions(), (Texts{"user_friends", "email"}));
    EXPECT_FALSE(fresh->isOpened());
    EXPECT_FALSE(fresh->isClosed());

    // The report reaches the active session alone. The fresh one opens, while the earlier one
    // keeps its state CREATED, and its callback was not handed over.
    platform().reportSessionState(Session::OPENED, {});
    EXPECT_TRUE(reports_.empty());  // the earlier session's callback hears nothing
    EXPECT_TRUE(fresh->isOpened());
    EXPECT_EQ(session_->getState(), Session::CREATED);
}

TEST_F(FacebookSessionTest, InvalidStateAndEmptyIdAreReportedAndStoredAsTheyCame) {
    LogCapture capture;
    // 9 lies outside the valid states 1 to 7. It has no name, so the log shows nothing after
    // "state = ", but the number itself is stored.
    platform().initSession(9, "", {});

    const Texts lines = withoutPlaces(capture.lines());
    const Texts expectedTail = {
        "Assert failed: Invalid state",
        "Assert failed: It must be null",
        "Assert failed: Application ID must not be empty",
        "Session::init - state = , appid = ",
        "Session::init - permissions = []",
    };
    // Only the last five lines are compared, because a second initialisation logs other lines
    // first. This check keeps the iterator arithmetic below within the vector.
    ASSERT_GE(lines.size(), expectedTail.size());
    EXPECT_EQ(Texts(lines.end() - static_cast<long>(expectedTail.size()), lines.end()),
              expectedTail);
    EXPECT_EQ(Session::getActiveSession()->getState(), 9);
    EXPECT_EQ(Session::getActiveSession()->getAppId(), "");
}

TEST_F(FacebookSessionTest, EveryReportStoresStateAndPermissionsAndRunsTheCallbackOnce) {
    struct Case {
        int state;
        const char* name;
        bool opened;
        bool closed;
    };
    // The states are written as plain numbers to pin the values the platform sends. 1 to 3 are
    // neither opened nor closed, 4 and 5 count as opened, 6 and 7 as closed; a failed login is
    // thus a closed session.
    const Case cases[] = {
        {1, "CREATED", false, false},
        {2, "CREATED_TOKEN_LOADED", false, false},
        {3, "OPENING", false, false},
        {4, "OPENED", true, false},
        {5, "OPENED_TOKEN_UPDATED", true, false},
        {6, "CLOSED_LOGIN_FAILED", false, true},
        {7, "CLOSED", false, true},
    };
    for (const Case& c : cases) {
        reports_.clear();
        // A new capture for each report, so the comparison with exactly two lines also shows that
        // nothing else was logged.
        LogCapture capture;
        platform().reportSessionState(c.state, {"public_profile", "user_friends"});

        const Texts expected = {
            std::string("Session::updateState - state = ") + c.name,
            "Session::updateState - permissions = (public_profile,user_friends)",
        };
        EXPECT_EQ(capture.lines(), expected) << c.name;
        // The error is null in each case, also for CLOSED_LOGIN_FAILED: the callback learns of the
        // failure from the state.
        EXPECT_EQ(reports_, (std::vector<StatusReport>{{session_, nullptr, c.state}})) << c.name;
        EXPECT_EQ(session_->isOpened(), c.opened) << c.name;
        EXPECT_EQ(session_->isClosed(), c.closed) << c.name;
        EXPECT_EQ(session_->getPermissions(), (Texts{"public_profile", "user_friends"}));
    }
}

TEST_F(FacebookSessionTest, SameStateAgainStillRunsTheCallbackAndNoPermissionsAreAnEmptyList) {
    platform().reportSessionState(Session::OPENED, {"public_profile"});
    // Starts after the first report, whereas reports_ keeps both, which is why two runs are
    // expected below.
    LogCapture capture;
    platform().reportSessionState(Session::OPENED, {});

    EXPECT_EQ(reports_.size(), 2u);
    // The list is replaced, not merged: "public_profile" from the first report is gone.
    EXPECT_TRUE(session_->getPermissions().empty());
    EXPECT_FALSE(session_->hasPermission("public_profile"));
    EXPECT_EQ(capture.lines().back(), "Session::updateState - permissions = ()");
}

TEST_F(FacebookSessionTest, InvalidReportedStateIsAssertedAndStored) {
    // 0 and 8 are the neighbours of the valid range 1 to 7, and -1 is a negative value.
    for (const int state : {0, 8, -1}) {
        reports_.clear();
        LogCapture capture;
        platform().reportSessionState(state, {});

        const Texts expected = {
            "Assert failed: Invalid state",
            "Session::updateState - state = ",
            "Session::updateState - permissions = ()",
        };
        EXPECT_EQ(withoutPlaces(capture.lines()), expected) << state;
        EXPECT_EQ(session_->getState(), state);
        EXPECT_FALSE(session_->isOpened());
        EXPECT_FALSE(session_->isClosed());
        // The assertion does not cut the report short: the state is stored and the callback still
        // runs once.
        EXPECT_EQ(reports_.size(), 1u) << state;
    }
}

TEST_F(FacebookSessionTest, ReportBeforeTheSessionExistsDoesNothing) {
    // Clearing the static pointer imitates a report that comes before initialisation. The session
    // object itself lives on in session_.
    Session::_activeSession = nullptr;
    LogCapture capture;
    platform().reportSessionState(Session::OPENED, {"public_profile"});
    // Put back before the checks and the tear-down, which then find the usual active session.
    Session::_activeSession = session_;

    // The assertion is the single line logged, so the report stopped before any state or
    // permissions were updated.
    EXPECT_EQ(withoutPlaces(capture.lines()),
              Texts{"Assert failed: Try to get activeSession before it is initialized ?"});
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(session_->getState(), Session::CREATED);
}

TEST_F(FacebookSessionTest, RequestsCrossToThePlatformUnchanged) {
    // The action takes the session as a parameter so that one table can hold both the static
    // start(), which ignores it, and the member calls.
    struct Case {
        const char* name;
        std::function<void(Session&)> action;
        const char* call;
    };
    // The enums are built from bare numbers and cross as those same numbers: audience 3 with
    // behaviour 0 appears as "3, 0" at the end of the call.
    const Case cases[] = {
        {"start", [](Session&) { Session::start(); }, "com/vexa/facebook/Session.start()"},
        {"log-in button",
         [](Session& s) { s.open(true, {"user_friends"}, DefaultAudience{3}, LoginBehavior{0}); },
         R"(com/vexa/facebook/Session.open(true, ["user_friends"], 3, 0))"},
        {"silent re-open",
         [](Session& s) { s.open(false, {}, DefaultAudience{3}, LoginBehavior{3}); },
         "com/vexa/facebook/Session.open(false, [], 3, 3)"},
        {"close", [](Session& s) { s.close(); }, "com/vexa/facebook/Session.close()"},
        {"read permissions",
         [](Session& s) {
             s.requestReadPermissions({"email", "user_likes"});
         },
         R"(com/vexa/facebook/Session.requestReadPermissions(["email", "user_likes"]))"},
        {"publish permissions",
         [](Session& s) { s.requestPublishPermissions({"publish_actions"}); },
         R"(com/vexa/facebook/Session.requestPublishPermissions(["publish_actions"]))"},
    };
    for (const Case& c : cases) {
        // Clears the previous row's call, so the record must equal exactly one call.
        platform().reset();
        c.action(*session_);
        EXPECT_EQ(platform().recordedCalls(), Texts{c.call}) << c.name;
    }
    EXPECT_TRUE(reports_.empty());  // the outcome only ever arrives as a report
}

TEST_F(FacebookSessionTest, OpenWhileOpenAndCloseWhileClosedAreStillAsked) {
    platform().reportSessionState(Session::OPENED, {});
    // The session does not filter by its own state: although it is already open, the request still
    // goes to the platform, and likewise for close() below.
    session_->open(true, {"user_friends"}, DefaultAudience{3}, LoginBehavior{0});
    platform().reportSessionState(Session::CLOSED, {});
    session_->close();
    const Texts expected = {
        R"(com/vexa/facebook/Session.open(true, ["user_friends"], 3, 0))",
        "com/vexa/facebook/Session.close()",
    };
    EXPECT_EQ(platform().recordedCalls(), expected);
}

TEST_F(FacebookSessionTest, WithoutJavaMachineEachRequestOnlyLogs) {
    // While this scope lives, the requests find no Java machine. Each of the five then logs one
    // line naming itself and returns without a call being recorded.
    jni_testing::ScopedNoJavaMachine noJava;
    LogCapture capture;
    Session::start();
    session_->open(true, {"user_friends"}, DefaultAudience{3}, LoginBehavior{0});
    session_->close();
    session_->requestReadPermissions({"email"});
    session_->requestPublishPermissions({"publish_actions"});

    const Texts expected = {
        "SessionAndroid::start - Java platform not ready",
        "SessionAndroid::open - Java platform not ready",
        "SessionAndroid::close - Java platform not ready",
        "SessionAndroid::requestReadPermissions - Java platform not ready",
        "SessionAndroid::requestPublishPermissions - Java platform not ready",
    };
    EXPECT_EQ(capture.lines(), expected);
    EXPECT_TRUE(platform().recordedCalls().empty());
}

TEST_F(FacebookSessionTest, JavaExceptionOfTheStandInIsLoggedAndCleared) {
    LogCapture capture;
    // Applies to one call only, so open() throws and the close() after it runs normally.
    platform().failNextCall("no login screen");
    session_->open(true, {"user_friends"}, DefaultAudience{3}, LoginBehavior{0});

    // After the request's own name comes the exception as text: its class, a colon and the message
    // given above.
    EXPECT_EQ(capture.lines(), Texts{"SessionAndroid::open - Java exception: "
                                     "java.lang.IllegalStateException: no login screen"});
    // The next call goes through.
    session_->close();
    // JNI allows hardly any calls while an exception is pending, so close() arriving shows that
    // the exception was cleared as well as logged.
    EXPECT_EQ(platform().recordedCalls().back(), "com/vexa/facebook/Session.close()");
}

}  // namespace
