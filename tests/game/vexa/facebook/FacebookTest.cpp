// The profile cache in "facebook.plist": session reports, fetches, score posting.
#include "vexa/facebook/Facebook.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/PropertyList.h"
#include "engine/scene/Director.h"
#include "jni/vexa/facebook/RequestAndroid.h"
#include "support/GraphRequests.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "vexa/facebook/Request.h"
#include "vexa/utils/FileUtils.h"

namespace {

using eng::Variant;
using eng::VariantMap;
using vexa::facebook::Facebook;
using vexa::facebook::GraphScore;
using vexa::facebook::GraphUser;
using vexa::facebook::Request;
using vexa::facebook::Session;
using vexa::jni::RequestAndroid;
using Texts = std::vector<std::string>;

// Drives the profile cache through its public calls and session reports, then compares what it
// holds in memory with what it wrote to "facebook.plist". Control starts at a session report or a
// fetch, which leaves a request waiting; `answer` then feeds a result into the bridge and the
// cache stores, saves and announces before the test checks it. `restart` starts a round over a
// chosen file, so loops over cases do not inherit cached profiles or requests in flight. The
// requests, the active session and the event dispatcher are shared statics, so the fixture has to
// reset them around each test. Each notification below gets a counting listener.
const char* const kNotifications[] = {
    vexa::facebook::FacebookLoginStatusChangedNotification,
    vexa::facebook::FacebookUserDetailDidFetchNotification,
    vexa::facebook::FacebookFriendsDidFetchNotification,
    vexa::facebook::FacebookScoresDidFetchNotification,
};

// Leaves out "score" and "installed" on purpose: when either key shows up in a saved profile built
// from this one, the cache or the test has added it.
VariantMap profile(const char* id, const char* name) {
    return VariantMap{{"id", id}, {"name", name}};
}

// No Java machine here: requests are not sent, but their codes and completions are kept as
// usual, and the tests answer them through the bridge as its native does.
class FacebookTest : public testing_support::WritableFolderTest {
  protected:
    // Requests left by an earlier test are dropped first, so that request codes and the waiting
    // list start afresh. The active session is set before a cache exists, since `facebook()` makes
    // one only on first use.
    void SetUp() override {
        testing_support::forgetGraphRequests();
        session_.init(Session::CREATED, "app-7", {"public_profile"});
        Session::_activeSession = &session_;
        eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
        for (const char* name : kNotifications) {
            // The returned pointers are kept because TearDown needs them to unregister. The lambda
            // holds `this` and copies the name pointer, which stays valid because it comes from
            // the constant table above.
            listeners_.push_back(dispatcher.addCustomEventListener(
                name, [this, name](eng::CustomEvent*) { ++events_[name]; }));
        }
    }
    // Undoes SetUp around the statics: the cache goes while the session it worked with is still
    // active, and the session pointer is cleared before `session_` itself is destroyed.
    void TearDown() override {
        facebook_.reset();
        Session::_activeSession = nullptr;
        // The dispatcher belongs to the Director and outlives the fixture. A listener left behind
        // would count into a destroyed `events_` at the next event.
        for (eng::EventListener* listener : listeners_)
            eng::Director::instance().getEventDispatcher().removeEventListener(listener);
        testing_support::forgetGraphRequests();
    }

    // Made on first use, so that a test can write the file first; remade by `restart`.
    Facebook& facebook() {
        if (!facebook_)
            facebook_ = std::make_unique<Facebook>();
        return *facebook_;
    }
    // As at the next launch: a new cache over `stored` (when given), nothing in flight.
    void restart(const VariantMap* stored = nullptr) {
        // Order matters: the old cache is gone before the file is replaced, and the new one is
        // made only after the write, so it starts from `stored`. With no `stored` the file is left
        // as the previous round saved it.
        facebook_.reset();
        testing_support::forgetGraphRequests();
        // Makes event counts per round, so a loop can expect exactly 1 each time.
        events_.clear();
        if (stored) {
            // A failed ASSERT returns from this helper only, not from the test that called it.
            ASSERT_TRUE(eng::PropertyList::write(*stored, path()));
        }
        facebook();
    }

    std::string path() const { return writable_.folder().file("facebook.plist"); }
    // Reads the file again at each call, so a comparison shows what reached the disk and not what
    // the cache holds in memory.
    VariantMap saved() const { return eng::PropertyList::read(path()); }
    // The graph path of the request sent last, or "" when none waits.
    std::string waiting() const {
        return Request::_requests.empty() ? "" : Request::_requests.back()->getGraphPath();
    }
    // Answers the request sent last, as the platform would.
    void answer(int error, const std::string& json) {
        // `_requestCode` is the code given out last, so this has to run before another request is
        // sent if the earlier one is meant. The body is passed on even with a nonzero error, which
        // lets tests show that a failed answer's data is ignored.
        RequestAndroid::onCallback(RequestAndroid::_requestCode, error, json);
    }
    // The cache must exist already, through `facebook()` or `restart`, or the fixture has none to
    // react to the report.
    void report(Session::State state) { session_.updateState(state, {}, nullptr); }

    // Declared first, so destroyed last: objects handed to the pool during a test outlive the
    // cache and the session.
    eng::AutoreleasePool::Scope pool_;
    Session session_;
    std::unique_ptr<Facebook> facebook_;
    std::vector<eng::EventListener*> listeners_;
    // Looking a name up with `[]` inserts a zero entry, so tests that compare the whole map, or
    // expect it empty, do so without such a lookup first.
    std::map<std::string, int> events_;
};

// Calling `facebook()` before the report is part of the setup: it creates the cache that must
// notice the session opening.
TEST_F(FacebookTest, FirstRunStartsEmptyAndTheFirstOwnProfileCreatesTheFile) {
    EXPECT_EQ(facebook().getUser(), nullptr);
    EXPECT_TRUE(facebook().getFriends().empty());

    report(Session::OPENED);
    EXPECT_EQ(waiting(), "me");
    // Sending the request writes nothing; the file appears only once the answer is in.
    EXPECT_FALSE(vexa::utils::FileUtils::isFileExist(path()));
    answer(0, R"({"id":"42","name":"Zoë Traveller","first_name":"Zoë"})");

    // The answer has no "installed" key; the cache adds it to the user's own profile. The profile
    // is filed under its id, and that id is repeated in "__user_id__" to tell it from friends.
    const VariantMap expected = {
        {"__profiles__", VariantMap{{"42", VariantMap{{"id", "42"},
                                                      {"name", "Zoë Traveller"},
                                                      {"first_name", "Zoë"},
                                                      {"installed", true}}}}},
        {"__user_id__", "42"},
    };
    EXPECT_EQ(saved(), expected);
    GraphUser* user = facebook().getUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getName(), "Zoë Traveller");
    // The status report's own fetch announces nothing of its own.
    EXPECT_EQ(events_, (std::map<std::string, int>{{"FacebookLoginStatusChangedNotification", 1}}));
}

// The stored file has no "__user_id__", so the own profile is unknown and an opened session has a
// reason to fetch it.
TEST_F(FacebookTest, EveryReportAnnouncesAndOpenFetchesWhileClosedPurges) {
    const VariantMap stored = {
        {"__profiles__", VariantMap{{"8", profile("8", "Bo")}}},
        {"__dirty_score__", "300"},
    };
    // Walks the states as consecutive integers, so a state added between CREATED and CLOSED is
    // tested too, and expected neither to fetch nor to purge unless it is named in the two
    // conditions below.
    for (int state = Session::CREATED; state <= Session::CLOSED; ++state) {
        restart(&stored);
        report(static_cast<Session::State>(state));
        const bool opened = state == Session::OPENED || state == Session::OPENED_TOKEN_UPDATED;
        const bool closed = state == Session::CLOSED_LOGIN_FAILED || state == Session::CLOSED;

        EXPECT_EQ(waiting(), opened ? "me" : "") << state;
        // Purging drops the profiles but keeps the score that is still to be posted: "300"
        // survives CLOSED. For an opened state the file stays equal to `stored`, because the "me"
        // request is never answered here.
        const VariantMap purged = {{"__dirty_score__", "300"}};
        EXPECT_EQ(saved(), closed ? purged : stored) << state;
        EXPECT_EQ(events_["FacebookLoginStatusChangedNotification"], 1) << state;
    }
}

// Both keys are needed to skip the fetch: the id and a profile filed under it. The stored name is
// then used as it is, even after a token update.
TEST_F(FacebookTest, OpenSessionWithACachedProfileFetchesNothing) {
    const VariantMap stored = {
        {"__profiles__", VariantMap{{"42", profile("42", "Ann")}}},
        {"__user_id__", "42"},
    };
    restart(&stored);
    report(Session::OPENED_TOKEN_UPDATED);
    EXPECT_TRUE(Request::_requests.empty());
    ASSERT_NE(facebook().getUser(), nullptr);
    EXPECT_EQ(facebook().getUser()->getName(), "Ann");
}

// The dirty score is set in memory only after loading, so finding "900" in the file shows that
// closing wrote the current value. It is a number in memory and text in the file.
TEST_F(FacebookTest, ClosingSavesAtOnceAndTheDirtyScoreStaysInMemory) {
    const VariantMap stored = {
        {"__profiles__", VariantMap{{"42", profile("42", "Ann")}, {"8", profile("8", "Bo")}}},
        {"__user_id__", "42"},
    };
    restart(&stored);
    facebook().setDirtyScore(900);
    report(Session::CLOSED);

    EXPECT_EQ(facebook().getDirtyScore(), 900);
    EXPECT_EQ(facebook().getUser(), nullptr);
    EXPECT_TRUE(facebook().getFriends().empty());
    EXPECT_EQ(saved(), (VariantMap{{"__dirty_score__", "900"}}));
}

// The answer to "me" carries no score, so replacing the profile outright would lose the one known.
// The cache carries it over as text: integer 700 comes back as "700", while "0" counts as no score
// and its key is left out.
TEST_F(FacebookTest, RefetchedProfileKeepsACachedNonZeroScore) {
    struct Case {
        const char* name;
        Variant cached;  // null: no score cached
        Variant stored;  // null: no score written
    };
    const Case cases[] = {
        {"text", "1500", "1500"},
        {"integer", 700, "700"},
        {"zero", "0", Variant()},
        {"none", Variant(), Variant()},
    };
    for (const Case& c : cases) {
        VariantMap cachedProfile = profile("42", "Old name");
        if (!c.cached.isNull())
            cachedProfile["score"] = c.cached;
        const VariantMap stored = {{"__profiles__", VariantMap{{"42", cachedProfile}}}};
        restart(&stored);
        // Called directly, with no session report before it, and with no completion, which the
        // cache accepts. The file has no "__user_id__" beforehand, so the "42" checked below comes
        // from this answer.
        facebook().fetchUserDetails(nullptr);
        answer(0, R"({"id":"42","name":"Ann"})");

        VariantMap expected = {{"id", "42"}, {"name", "Ann"}, {"installed", true}};
        if (!c.stored.isNull())
            expected["score"] = c.stored;
        // Comparing the whole dictionary also shows that "Old name" is gone and that no "score"
        // key is written for the zero and none cases.
        EXPECT_EQ(saved()["__profiles__"], Variant(VariantMap{{"42", expected}})) << c.name;
        EXPECT_EQ(saved()["__user_id__"], Variant("42")) << c.name;
    }
}

// A completion may therefore call `getUser` and count on the listeners having been told already.
TEST_F(FacebookTest, OwnProfileIsStoredAndAnnouncedBeforeTheCompletionRuns) {
    std::vector<std::string> seen;
    facebook().fetchUserDetails([this, &seen](int error, GraphUser* user) {
        GraphUser* cached = facebook().getUser();
        // Joins the error, the name passed in, the name in the cache and the number of
        // announcements. "0 Ann Ann 1" means that both profile and event were in place when the
        // completion ran; a late store would give "-" in third place.
        seen.push_back(std::to_string(error) + " " + (user ? user->getName() : "-") + " " +
                       (cached ? cached->getName() : "-") + " " +
                       std::to_string(events_["FacebookUserDetailDidFetchNotification"]));
    });
    EXPECT_EQ(waiting(), "me");
    answer(0, R"({"id":"42","name":"Ann"})");
    EXPECT_EQ(seen, Texts{"0 Ann Ann 1"});
}

// The body is a valid profile, so only error 190 can be the reason it is dropped. The completion
// still runs, with a null user, so a caller is not left waiting.
TEST_F(FacebookTest, FailedOwnProfileFetchChangesNothingAndAnnouncesNothing) {
    std::vector<std::string> seen;
    facebook().fetchUserDetails([&seen](int error, GraphUser* user) {
        seen.push_back(std::to_string(error) + (user ? " user" : " null"));
    });
    answer(190, R"({"id":"42","name":"Ann"})");
    EXPECT_EQ(seen, Texts{"190 null"});
    EXPECT_FALSE(vexa::utils::FileUtils::isFileExist(path()));
    EXPECT_TRUE(events_.empty());
}

// Each kind has its own flag and its own refusal text. A refused call is logged and dropped: its
// completion runs neither at once nor with the first call's answer.
TEST_F(FacebookTest, OneFetchOfEachKindAtATimeAndTheFlagClearsWithTheAnswer) {
    struct Case {
        // Hides the different completion signatures, so the three kinds can go through the same
        // steps.
        const char* name;
        // Starts the fetch with a completion that counts its runs in `runs`.
        std::function<void(Facebook&, int& runs)> fetch;
        const char* refusal;
    };
    const Case cases[] = {
        {"user details",
         [](Facebook& f, int& runs) { f.fetchUserDetails([&runs](int, GraphUser*) { ++runs; }); },
         "Facebook::fetchUserDetails - another request is in progress"},
        {"friends",
         [](Facebook& f, int& runs) {
             f.fetchFriends([&runs](int, const eng::RefVector<GraphUser>&) { ++runs; });
         },
         "Facebook::fetchFriends - another request is in progress"},
        {"scores",
         [](Facebook& f, int& runs) {
             f.fetchScores([&runs](int, const eng::RefVector<GraphScore>&) { ++runs; });
         },
         "Facebook::fetchScores - another request is in progress"},
    };
    // Success and failure both have to clear the flag; otherwise one failed fetch would block that
    // kind until the next launch.
    for (const int error : {0, 7}) {
        for (const Case& c : cases) {
            restart();
            int first = 0;
            int second = 0;
            c.fetch(facebook(), first);
            // Opened after the first fetch, so the refusal must be the only line logged by the
            // second.
            testing_support::LogCapture log;
            c.fetch(facebook(), second);
            EXPECT_EQ(log.lines(), Texts{c.refusal}) << c.name;
            EXPECT_EQ(Request::_requests.size(), 1u) << c.name;

            // One body serves the three kinds: "id" makes a profile for user details, and the
            // empty "data" is a valid list for friends and scores.
            answer(error, R"({"id":"42","data":[]})");
            EXPECT_EQ(first, 1) << c.name << " " << error;
            EXPECT_EQ(second, 0) << c.name << " " << error;
            // This request is left unanswered, so the reference to `second` in its completion is
            // not used after the round ends.
            c.fetch(facebook(), second);
            EXPECT_EQ(Request::_requests.size(), 1u) << c.name << " " << error;
            // Codes start again at 1 in each round. The third call getting code 2 shows that the
            // refused one used none up.
            EXPECT_EQ(RequestAndroid::_callbacks.count(2), 1u) << c.name << " " << error;
        }
    }
}

// Friends' answers carry no scores. Bo's cached "30" is kept while his name is replaced, and Cy,
// new to the cache, starts at "0", unlike the own profile, where a zero is left out. Friends get
// no "installed" key.
TEST_F(FacebookTest, FriendsAreStoredWithTheirCachedScoresAndListedWithoutTheOwnProfile) {
    VariantMap bo = profile("8", "Bo (old)");
    bo["score"] = "30";
    const VariantMap stored = {
        {"__profiles__", VariantMap{{"42", profile("42", "Ann")}, {"8", bo}}},
        {"__user_id__", "42"},
    };
    restart(&stored);
    std::vector<std::string> listed;
    facebook().fetchFriends([&listed](int error, const eng::RefVector<GraphUser>& friends) {
        for (GraphUser* user : friends)
            listed.push_back(std::to_string(error) + " " + user->getId());
    });
    EXPECT_EQ(waiting(), "me/friends");
    answer(0, R"({"data":[{"id":"9","name":"Cy"},{"id":"8","name":"Bo"}]})");

    // The completion receives the friends in the order of the answer, 9 before 8.
    EXPECT_EQ(listed, (Texts{"0 9", "0 8"}));
    const VariantMap profiles = {
        {"42", profile("42", "Ann")},
        {"8", VariantMap{{"id", "8"}, {"name", "Bo"}, {"score", "30"}}},
        {"9", VariantMap{{"id", "9"}, {"name", "Cy"}, {"score", "0"}}},
    };
    EXPECT_EQ(saved()["__profiles__"], Variant(profiles));
    EXPECT_EQ(events_["FacebookFriendsDidFetchNotification"], 1);

    Texts friends;
    for (GraphUser* user : facebook().getFriends())
        friends.push_back(user->getName());
    // Read from the cache, the same friends come in id order, 8 before 9, and Ann is missing
    // because "42" is the stored own id.
    EXPECT_EQ(friends, (Texts{"Bo", "Cy"}));
    ASSERT_NE(facebook().getFriend("9"), nullptr);
    EXPECT_EQ(facebook().getFriend("9")->getName(), "Cy");
    EXPECT_EQ(facebook().getFriend("10"), nullptr);
}

// Unlike the own profile fetch, these two announce failures as well, so a listener cannot take the
// notification as proof of new data.
TEST_F(FacebookTest, FailedFriendsOrScoresFetchLeavesTheCacheButIsAnnounced) {
    const VariantMap stored = {{"__profiles__", VariantMap{{"8", profile("8", "Bo")}}}};
    restart(&stored);
    int friendsError = 0;
    facebook().fetchFriends([&friendsError](int error, const eng::RefVector<GraphUser>& friends) {
        // Passing friends along with the error would give -1, so 2500 below proves both the code
        // and the empty list.
        friendsError = friends.empty() ? error : -1;
    });
    answer(2500, R"({"data":[{"id":"9"}]})");
    facebook().fetchScores(nullptr);
    answer(2500, R"({"data":[{"user":{"id":"9"},"score":5}]})");

    EXPECT_EQ(friendsError, 2500);
    EXPECT_EQ(saved(), stored);
    EXPECT_EQ(events_["FacebookFriendsDidFetchNotification"], 1);
    EXPECT_EQ(events_["FacebookScoresDidFetchNotification"], 1);
}

// Three entries, three outcomes. User 8 is cached, so only the score is written and "Bo" stays
// although the answer says "Bo B."; user 77 is unknown and is stored whole, marked installed; the
// entry without a user is skipped. Ann is in no entry and gains no score.
TEST_F(FacebookTest, ScoresGoToCachedProfilesOrStoreTheirUserAsInstalled) {
    const VariantMap stored = {
        {"__profiles__", VariantMap{{"42", profile("42", "Ann")}, {"8", profile("8", "Bo")}}},
        {"__user_id__", "42"},
    };
    restart(&stored);
    facebook().fetchScores(nullptr);
    // "app-7" is the application id given to the session in SetUp.
    EXPECT_EQ(waiting(), "app-7/scores");
    answer(0, R"({"data":[{"user":{"id":"8","name":"Bo B."},"score":1500},)"
              R"({"user":{"id":"77","name":"Di"},"score":"20"},{"score":5}]})");

    const VariantMap profiles = {
        {"42", profile("42", "Ann")},
        {"8", VariantMap{{"id", "8"}, {"name", "Bo"}, {"score", "1500"}}},
        {"77", VariantMap{{"id", "77"}, {"name", "Di"}, {"installed", true}, {"score", "20"}}},
    };
    EXPECT_EQ(saved()["__profiles__"], Variant(profiles));
    EXPECT_EQ(events_["FacebookScoresDidFetchNotification"], 1);
}

// Posting takes two requests: "me/score" asks for the current score, and "me/scores" is sent only
// if that is lower or absent. The dirty score is set before the first request and cleared only
// when Facebook is known to hold at least as much, so after a failure of either request 500
// remains to be tried again.
TEST_F(FacebookTest, ScoreIsPostedOnlyWhenItBeatsTheOneFacebookHas) {
    struct Case {
        const char* name;
        int error;
        const char* myScore;
        // When false, no second request may be sent and `postError` is not used.
        bool posts;
        int postError;
        long dirtyAfter;
    };
    // A score of 500 against 500 is not posted. In the "higher score" case only the first entry
    // counts: "800" stops the post although a 1 follows it. A failed question sends nothing,
    // whatever its body says.
    const Case cases[] = {
        {"same score", 0, R"({"data":[{"score":500}]})", false, 0, 0},
        {"higher score", 0, R"({"data":[{"score":"800"},{"score":1}]})", false, 0, 0},
        {"lower score", 0, R"({"data":[{"score":400}]})", true, 0, 0},
        {"no score", 0, R"({"data":[]})", true, 0, 0},
        {"post fails", 0, R"({"data":[]})", true, 3, 500},
        {"asking fails", 1, R"({"data":[{"score":900}]})", false, 0, 500},
    };
    for (const Case& c : cases) {
        restart();
        facebook().postScore(500);
        EXPECT_EQ(facebook().getDirtyScore(), 500) << c.name;
        EXPECT_EQ(waiting(), "me/score") << c.name;
        answer(c.error, c.myScore);

        if (c.posts) {
            ASSERT_EQ(Request::_requests.size(), 1u) << c.name;
            // Inspected before it is answered, because the answer takes the request off the
            // waiting list, as the check after this block shows.
            const Request* post = Request::_requests.back();
            EXPECT_EQ(post->getGraphPath(), "me/scores") << c.name;
            EXPECT_EQ(post->getMethod(), Request::POST) << c.name;
            EXPECT_EQ(post->getParams(), (VariantMap{{"score", "500"}})) << c.name;
            answer(c.postError, "{}");
        }
        EXPECT_TRUE(Request::_requests.empty()) << c.name;
        EXPECT_EQ(facebook().getDirtyScore(), c.dirtyAfter) << c.name;
    }
    EXPECT_FALSE(vexa::utils::FileUtils::isFileExist(path()));  // nothing here saves
}

// A damaged file must not stop the cache from starting: text where the profiles should be counts
// as no profiles, and an own id that leads to none gives null.
TEST_F(FacebookTest, OwnIdWithoutItsProfileGivesNoUser) {
    const VariantMap stored = {{"__user_id__", "42"}, {"__profiles__", "not a dictionary"}};
    restart(&stored);
    testing_support::LogCapture log;
    EXPECT_EQ(facebook().getUser(), nullptr);
    EXPECT_TRUE(facebook().getFriends().empty());
}

}  // namespace
