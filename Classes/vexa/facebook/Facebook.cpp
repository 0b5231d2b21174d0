// The profile cache: session reports, Graph fetches, score posting and "facebook.plist".
#include "vexa/facebook/Facebook.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "vexa/facebook/Request.h"
#include "vexa/utils/FileUtils.h"
#include "vexa/utils/ValueSetter.h"

namespace vexa::facebook {

Facebook* Facebook::_instance = nullptr;

namespace {

const char* const kFileName = "facebook.plist";
const char* const kProfiles = "__profiles__";
const char* const kUserId = "__user_id__";
const char* const kDirtyScore = "__dirty_score__";

// The silent re-open of a session whose token the platform loaded.
constexpr DefaultAudience kAudience{3};
constexpr LoginBehavior kSilentLogin{3};

// User id "7" gives "__profiles__/7". Callers add "/" and GraphUser::SCORE to reach the score
// inside that profile without touching its other keys.
std::string profilePath(const std::string& id) {
    return std::string(kProfiles) + "/" + id;
}

void announce(const char* notification) {
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(notification);
}

// Outside an Android process (the host, tests) the platform makes no session: the cache then
// follows none, quietly, where getActiveSession would assert.
Session* platformSession() {
    return Session::_activeSession;
}

void execute(Request* request) {
    if (request != nullptr)
        request->execute();
}

// The completion of a list fetch: a good answer is stored, the caller told, the fetch ended,
// and then every answer, also a failed one, announced.
template <class Item>
Request::ListCompletion<Item> listFetched(const Request::ListCompletion<Item>& completion,
                                          std::function<void(const eng::RefVector<Item>&)> store,
                                          std::function<void()> end, const char* notification) {
    // The functions are captured by copy because the answer can come after the fetch method has
    // returned. The order matters: the flag is still set while the completion runs, so a fetch of
    // the same kind started there is refused, whereas a listener of the notification can start
    // one, since end has run by then.
    return [completion, store, end, notification](int error, const eng::RefVector<Item>& list) {
        if (error == 0)
            store(list);
        if (completion)
            completion(error, list);
        end();
        announce(notification);
    };
}

}  // namespace

Facebook* Facebook::getInstance() {
    if (_instance == nullptr)
        _instance = new Facebook();
    return _instance;
}

Facebook::Facebook()
    : data_(new vexa::data::Data(eng::VariantMap(),
                                 vexa::utils::FileUtils::getDocumentPath(kFileName))) {
    Session* session = platformSession();
    if (session != nullptr) {
        // The callback holds a bare this; the destructor takes it off the session again so that no
        // report reaches a destroyed object.
        session->setStatusCallback([this](Session* reporting, SessionError* error) {
            sessionStatusCallback(reporting, error);
        });
    }
}

Facebook::~Facebook() {
    Session* session = platformSession();
    if (session != nullptr)
        session->setStatusCallback(nullptr);
    data_->release();
}

void Facebook::start() {
    Session* session = platformSession();
    if (session != nullptr && session->getState() == Session::CREATED_TOKEN_LOADED)
        session->open(false, {}, kAudience, kSilentLogin);
}

GraphUser* Facebook::getUser() {
    // Null also results when an own id is recorded but its profile is not cached, as getFriend
    // then finds nothing.
    const std::string id = ownId();
    return id.empty() ? nullptr : getFriend(id);
}

eng::RefVector<GraphUser> Facebook::getFriends() {
    eng::RefVector<GraphUser> friends;
    const eng::Variant& profiles = data_->get(kProfiles);
    if (profiles.type() != eng::VariantType::Map)
        return friends;
    // With nobody logged in this is empty and matches no real user id, so every cached profile is
    // listed as a friend.
    const std::string own = ownId();
    for (const auto& [id, profile] : profiles.asMap()) {
        if (id == own)
            continue;
        if (GraphUser* user = GraphUser::create(profile))
            friends.pushBack(user);
    }
    return friends;
}

GraphUser* Facebook::getFriend(const std::string& id) {
    const eng::Variant& profile = data_->get(profilePath(id));
    return profile.isNull() ? nullptr : GraphUser::create(profile);
}

bool Facebook::begin(Fetch fetch, const char* refusal) {
    // Each kind has its own bit, so different kinds can overlap. With friends running the value is
    // 2; scores tests 2 & 4, gets 0 and starts, making it 6; when friends ends, 4 is left.
    if (inFlight_ & fetch) {
        eng::log("%s", refusal);
        return false;
    }
    inFlight_ |= fetch;
    return true;
}

void Facebook::fetchUserDetails(const UserCompletion& completion) {
    if (!begin(kUserDetails, "Facebook::fetchUserDetails - another request is in progress"))
        return;
    // Unlike the list fetches, this one announces before the completion and clears its flag last,
    // so neither a listener nor the completion can start another fetch of the user details from
    // inside its call.
    execute(Request::requestForMe([this, completion](int error, GraphUser* user) {
        if (error == 0 && user != nullptr) {
            didFetchUserDetail(user);
            announce(FacebookUserDetailDidFetchNotification);
        }
        if (completion)
            completion(error, user);
        end(kUserDetails);
    }));
}

void Facebook::fetchFriends(const FriendsCompletion& completion) {
    if (!begin(kFriends, "Facebook::fetchFriends - another request is in progress"))
        return;
    execute(Request::requestForFriends(listFetched<GraphUser>(
        completion, [this](const eng::RefVector<GraphUser>& friends) { didFetchFriends(friends); },
        [this] { end(kFriends); }, FacebookFriendsDidFetchNotification)));
}

void Facebook::fetchScores(const ScoresCompletion& completion) {
    if (!begin(kScores, "Facebook::fetchScores - another request is in progress"))
        return;
    execute(Request::requestForScores(listFetched<GraphScore>(
        completion, [this](const eng::RefVector<GraphScore>& scores) { didFetchScores(scores); },
        [this] { end(kScores); }, FacebookScoresDidFetchNotification)));
}

void Facebook::postScore(long score) {
    // Recorded before anything is sent, so that the score is still known if one of the two
    // requests below fails.
    setDirtyScore(score);
    execute(Request::requestForMyScore(
        [this, score](int error, const eng::RefVector<GraphScore>& scores) {
            // The score on Facebook is unknown here, so nothing is posted and the dirty score
            // stays.
            if (error != 0)
                return;
            // The emptiness test must come first, as front needs an element. Posting 500 against a
            // stored 700 only clears the dirty score; against 300, or no entry at all, it posts
            // 500.
            if (!scores.empty() && scores.front()->getScore() >= score)
                clearDirtyScore();
            else
                doPostScore(score);
        }));
}

void Facebook::doPostScore(long score) {
    // The error number is ignored and only the success flag counts. After a failure the score can
    // still be read through getDirtyScore.
    execute(Request::requestForPostScore(score, [this](int, bool success) {
        if (success)
            clearDirtyScore();
    }));
}

void Facebook::setDirtyScore(long score) {
    data_->set(kDirtyScore, score);
}

long Facebook::getDirtyScore() const {
    // A missing value reads as 0, so a dirty score of 0 cannot be told from none.
    return data_->getLong(kDirtyScore);
}

void Facebook::clearDirtyScore() {
    data_->clear(kDirtyScore);
}

void Facebook::sessionStatusCallback(Session* session, SessionError* /*error*/) {
    // Once the own id is cached, further reports of an open session fetch nothing. This request
    // does not go through begin, so a running fetchUserDetails does not hold it back.
    if (session->isOpened() && ownId().empty()) {
        execute(Request::requestForMe([this](int error, GraphUser* user) {
            if (error == 0 && user != nullptr)
                didFetchUserDetail(user);
        }));
    }
    // Purging comes before the notification, so that listeners who ask for the user after a
    // log-out get null. After a log-in the profile may still be on its way when they are told.
    if (session->isClosed())
        purgeData();
    announce(FacebookLoginStatusChangedNotification);
}

void Facebook::saveUserDetail(GraphUser* user) {
    const std::string path = profilePath(user->getId());
    eng::Variant profile = user->getValue();
    // Must be read before the set below, which replaces the whole profile and the cached score
    // with it. A cached "1200" is carried over; 0, which also stands for no score, leaves the
    // fetched map's own score, if it has one, in place.
    const long cachedScore = data_->getLong(path + "/" + GraphUser::SCORE);
    if (cachedScore != 0)
        vexa::utils::ValueSetter::set(profile, GraphUser::SCORE, cachedScore);
    vexa::utils::ValueSetter::set(profile, GraphUser::INSTALLED, true);
    data_->set(path, profile);
    data_->set(kUserId, user->getId());
    data_->save();
}

void Facebook::saveFriend(GraphUser* user) {
    const std::string path = profilePath(user->getId());
    eng::Variant profile = user->getValue();
    // A zero is written as well, unlike in saveUserDetail, so each stored friend has a score, and
    // a score in the fetched map is overwritten by the cached one.
    vexa::utils::ValueSetter::set(profile, GraphUser::SCORE,
                                  data_->getLong(path + "/" + GraphUser::SCORE));
    data_->set(path, profile);
}

void Facebook::didFetchUserDetail(GraphUser* user) {
    saveUserDetail(user);
}

void Facebook::didFetchFriends(const eng::RefVector<GraphUser>& friends) {
    // saveFriend changes memory only; the single save after the loop writes the file once, however
    // many friends there are.
    for (GraphUser* user : friends)
        saveFriend(user);
    data_->save();
}

void Facebook::didFetchScores(const eng::RefVector<GraphScore>& scores) {
    for (GraphScore* entry : scores) {
        GraphUser* user = entry->getUser();
        if (user == nullptr)
            continue;
        const std::string path = profilePath(user->getId());
        // A known profile gets only its score replaced and keeps its other keys. For an unknown
        // user the map that came with the score entry becomes the profile.
        if (!data_->get(path).isNull()) {
            data_->set(path + "/" + GraphUser::SCORE, entry->getScore());
        } else {
            user->set(GraphUser::INSTALLED, true);
            user->set(GraphUser::SCORE, entry->getScore());
            data_->set(path, user->getValue());
        }
    }
    data_->save();
}

void Facebook::purgeData() {
    data_->clear(kProfiles);
    // Removing the own id is also what makes the next opened session fetch the profile again,
    // since sessionStatusCallback tests it.
    data_->clear(kUserId);
    data_->save();
}

std::string Facebook::ownId() const {
    // A missing id reads as "", which the callers take to mean that nobody is logged in.
    return data_->getString(kUserId);
}

}  // namespace vexa::facebook
