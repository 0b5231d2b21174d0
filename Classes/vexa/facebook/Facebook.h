// The social layer's facade: follows the session, caches the own profile, tells the screens.
#pragma once

#include <functional>
#include <string>

#include "engine/base/RefVector.h"
#include "vexa/data/Data.h"
#include "vexa/facebook/GraphScore.h"
#include "vexa/facebook/GraphUser.h"
#include "vexa/facebook/Session.h"

namespace vexa::facebook {

// Custom events without data, dispatched through the director's event dispatcher.
// After every session status report.
inline constexpr const char* FacebookLoginStatusChangedNotification =
    "FacebookLoginStatusChangedNotification";
// After fetchUserDetails stored a fetched own profile.
inline constexpr const char* FacebookUserDetailDidFetchNotification =
    "FacebookUserDetailDidFetchNotification";
// After every friends fetch, also a failed one.
inline constexpr const char* FacebookFriendsDidFetchNotification =
    "FacebookFriendsDidFetchNotification";
// After every scores fetch, also a failed one.
inline constexpr const char* FacebookScoresDidFetchNotification =
    "FacebookScoresDidFetchNotification";

// The cache lives in the writable folder's "facebook.plist": "__profiles__" maps user ids to
// their Graph maps (with "score" as decimal text and "installed" true where stored so),
// "__user_id__" is the own id while someone is logged in, "__dirty_score__" a score waiting to
// be posted. The file is read once, at construction, and written where an operation says so.
// At most one fetch of each kind runs at a time; a fetch whose answer never comes blocks its
// kind for the rest of the run. Main thread only.
class Facebook {
  public:
    using UserCompletion = std::function<void(int error, GraphUser* user)>;
    using FriendsCompletion = std::function<void(int error, const eng::RefVector<GraphUser>&)>;
    using ScoresCompletion = std::function<void(int error, const eng::RefVector<GraphScore>&)>;

    // The facade, made by the first call and never destroyed. Make that call after the
    // platform created the session (the launch does), so that it follows the session's reports.
    static Facebook* getInstance();

    // Loads the writable folder's "facebook.plist" (an empty cache when it is missing) and
    // becomes the active session's status callback, replacing any other; without a session
    // (outside an Android process) it follows none. The game uses getInstance; tests make
    // their own over a temporary writable folder.
    Facebook();
    // Clears the active session's status callback.
    virtual ~Facebook();
    Facebook(const Facebook&) = delete;
    Facebook& operator=(const Facebook&) = delete;

    // Re-opens a session whose token the platform loaded (state CREATED_TOKEN_LOADED) without
    // log-in interface; any other state, or no session, does nothing. Called once at launch.
    void start();

    // New autoreleased users of the cache. The own profile, or null when nobody is logged in.
    GraphUser* getUser();
    // Every cached profile but the own one, in id order.
    eng::RefVector<GraphUser> getFriends();
    // The profile of `id`, or null.
    GraphUser* getFriend(const std::string& id);

    // One Graph request each. A fetch of the same kind still running logs
    // "Facebook::<operation> - another request is in progress" and drops `completion` uncalled.
    // On success the answer is stored first; then `completion` (may be empty) gets the error
    // with the user (null on failure) or the list (empty on failure). fetchUserDetails
    // announces only a stored profile; the other two announce every answer, after completion.
    void fetchUserDetails(const UserCompletion& completion);
    void fetchFriends(const FriendsCompletion& completion);
    void fetchScores(const ScoresCompletion& completion);

    // Keeps `score` as the dirty score (in memory), asks for the own score and posts `score`
    // when Facebook has none or a lower one; a score at least as high clears the dirty score.
    void postScore(long score);
    // Posts `score`; success clears the dirty score.
    void doPostScore(long score);
    // The dirty score lives in memory until a later save writes it.
    void setDirtyScore(long score);
    long getDirtyScore() const;
    void clearDirtyScore();

    // The session's status callback: an open session without cached own id fetches the own
    // profile (storing it, announcing nothing); a closed one purges the cache; every report
    // then dispatches FacebookLoginStatusChangedNotification.
    void sessionStatusCallback(Session* session, SessionError* error);

    // The own profile, with the cached non-zero score kept and "installed" true, becomes the
    // own id; saved.
    void saveUserDetail(GraphUser* user);
    // A friend's profile with its cached score (0 when none) as "score"; not saved.
    void saveFriend(GraphUser* user);
    void didFetchUserDetail(GraphUser* user);
    // Each friend stored, then saved once.
    void didFetchFriends(const eng::RefVector<GraphUser>& friends);
    // Each score entry's score stored in its user's profile (a user not cached yet is stored
    // with "installed" true); entries without user are skipped; saved once.
    void didFetchScores(const eng::RefVector<GraphScore>& scores);
    // Removes the profiles and the own id and saves; the dirty score stays.
    void purgeData();

  private:
    enum Fetch : int { kUserDetails = 1, kFriends = 2, kScores = 4 };

    // Sets the fetch's flag; false, with the log line, when it was set already.
    bool begin(Fetch fetch, const char* refusal);
    void end(Fetch fetch) { inFlight_ &= ~fetch; }
    std::string ownId() const;

    static Facebook* _instance;

    vexa::data::Data* data_;
    int inFlight_ = 0;
};

}  // namespace vexa::facebook
