// Graph requests: the factories and their adapters, and execution through the platform.
#include "vexa/facebook/Request.h"

#include <new>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/RequestAndroid.h"
#include "vexa/facebook/Session.h"
#include "vexa/utils/VXStringUtils.h"

namespace vexa::facebook {

// Describes Graph calls and runs them through impl_. A factory chooses path, method and parameters
// and wraps the caller's typed completion in a plain Callback; nothing is sent before execute.
// execute adds the request to this list, whose reference keeps it alive, and the answer runs the
// callback first and then finished, which takes one entry out.
eng::RefVector<Request> Request::_requests;

namespace {

const char* const kFriendsFields = "id,name,installed,first_name,last_name";
const char* const kAppRequestsFields =
    "action_type,application,from,to,message,data,object.id,object.title,object.type";

// An empty completion becomes an empty Callback, which execute skips; wrapped in a lambda it would
// look set, and calling it would throw. The lambda keeps its own copy because it runs after the
// factory has returned.
Request::Callback ownUser(const Request::UserCompletion& completion) {
    if (!completion)
        return nullptr;
    return [completion](int error, GraphObject* result) {
        GraphUser* user = nullptr;
        // castTo asserts on null, hence the test of `result`; error 0 without an object reaches
        // the completion as error 0 and a null user.
        if (error == 0 && result != nullptr)
            user = GraphObject::castTo<GraphObject, GraphUser>(result);
        completion(error, user);
    };
}

// The elements of the answer's "data" array as `Result`s.
template <class Result>
Request::Callback listAtData(const Request::ListCompletion<Result>& completion) {
    if (!completion)
        return nullptr;
    return [completion](int error, GraphObject* result) {
        eng::RefVector<Result> list;
        // An answer without a "data" array gives an empty list with error 0, so the list alone
        // can't tell "none" from an unexpected answer.
        if (error == 0 && result != nullptr)
            list = result->getPropertyAsList<Result>("data");
        completion(error, list);
    };
}

Request::Callback succeeded(const Request::SuccessCompletion& completion) {
    if (!completion)
        return nullptr;
    // Only the error number decides; the answer's content is not looked at.
    return [completion](int error, GraphObject*) { completion(error, error == 0); };
}

std::string applicationId() {
    Session* session = Session::getActiveSession();
    return session != nullptr ? session->getAppId() : std::string();
}

}  // namespace

// The other constructors delegate to this one, so impl_ is set for each request and execute can
// use it without a null check.
Request::Request() : impl_(std::make_unique<vexa::jni::RequestAndroid>()) {}

Request::Request(const std::string& graphPath) : Request() {
    graphPath_ = graphPath;
}

Request::Request(const std::string& graphPath, const eng::VariantMap& params, Method method,
                 const Callback& callback)
    : Request(graphPath) {
    params_ = params;
    method_ = method;
    callback_ = callback;
}

Request::~Request() = default;

Request* Request::create(const std::string& graphPath) {
    return create(graphPath, eng::VariantMap(), GET, nullptr);
}

Request* Request::create(const std::string& graphPath, const eng::VariantMap& params, Method method,
                         const Callback& callback) {
    Request* request = new (std::nothrow) Request(graphPath, params, method, callback);
    if (request != nullptr)
        request->autorelease();
    return request;
}

Request* Request::requestForMe(const UserCompletion& completion) {
    return create("me", eng::VariantMap(), GET, ownUser(completion));
}

Request* Request::requestForFriends(const ListCompletion<GraphUser>& completion) {
    return create("me/friends", eng::VariantMap{{"fields", kFriendsFields}}, GET,
                  listAtData<GraphUser>(completion));
}

Request* Request::requestForDelete(const std::string& graphPath,
                                   const SuccessCompletion& completion) {
    return create(graphPath, eng::VariantMap(), DELETE, succeeded(completion));
}

Request* Request::requestForScores(const ListCompletion<GraphScore>& completion) {
    // Read when the request is built: with id "42" the path is "42/scores", and a later change of
    // session doesn't alter it.
    const std::string appId = applicationId();
    ENG_ASSERT(!appId.empty(), "Request::requestForScores - check your code sir");
    return create(appId + "/scores", eng::VariantMap(), GET, listAtData<GraphScore>(completion));
}

Request* Request::requestForMyScore(const ListCompletion<GraphScore>& completion) {
    return create("me/score", eng::VariantMap(), GET, listAtData<GraphScore>(completion));
}

Request* Request::requestForAppRequests(const ListCompletion<GraphRequest>& completion) {
    return create("me/apprequests", eng::VariantMap{{"fields", kAppRequestsFields}}, GET,
                  listAtData<GraphRequest>(completion));
}

// The score travels as text, 1500 as "1500".
Request* Request::requestForPostScore(long score, const SuccessCompletion& completion) {
    return create("me/scores",
                  eng::VariantMap{{"score", vexa::utils::VXStringUtils::toString(score)}}, POST,
                  succeeded(completion));
}

void Request::execute() {
    // This request is not in the list yet, hence the + 1: with two waiting it logs 3.
    eng::log("Request::execute - executing %ld request(s)",
             static_cast<long>(_requests.size() + 1));
    ENG_ASSERT(!_requests.contains(this), "Fix me");
    // Added before the send, so that finished finds the entry even if the answer arrives during
    // the call.
    _requests.pushBack(this);
    // Each execution has its own completion over the caller's callback, so that a request sent
    // twice lets go of exactly one execution per answer, in whatever order the answers come.
    const Callback callback = callback_;
    // A bare pointer is enough, as the entry in `_requests` holds the reference until finished
    // runs.
    Request* request = this;
    impl_->execute(this, [callback, request](int error, GraphObject* result) {
        if (callback)
            callback(error, result);
        // Comes after the callback, since it may drop the last reference to the request.
        finished(request);
    });
}

// Compares pointers only and stops at the first match. With A, B, A waiting, A's first answer
// removes index 0 and leaves B, A; its second removes index 1.
void Request::finished(Request* request) {
    const std::vector<Request*>& items = _requests.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == request) {
            // May destroy the request and shifts the later entries, so the loop must end here and
            // `request` must not be used again.
            _requests.erase(i);
            return;
        }
    }
}

}  // namespace vexa::facebook
