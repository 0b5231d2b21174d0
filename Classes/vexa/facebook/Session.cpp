// The Facebook session mirror: initialisation, state reports and requests to the platform.
#include "vexa/facebook/Session.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/SessionAndroid.h"
#include "vexa/utils/VXStringUtils.h"

namespace vexa::facebook {

Session* Session::_activeSession = nullptr;

namespace {

bool isValid(Session::State state) {
    // The enum has a fixed underlying type, so a State can hold numbers without an enumerator. The
    // check relies on CREATED and CLOSED staying the lowest and highest values.
    return state >= Session::CREATED && state <= Session::CLOSED;
}

// The state's name for log lines; "" for a number without one.
const char* nameOf(Session::State state) {
    // The order must follow the enum without gaps, since the position is the state minus CREATED:
    // OPENED is 4 and reads index 3.
    static const char* const kNames[] = {
        "CREATED", "CREATED_TOKEN_LOADED", "OPENING",
        "OPENED",  "OPENED_TOKEN_UPDATED", "CLOSED_LOGIN_FAILED",
        "CLOSED",
    };
    // The range is tested before indexing because callers log states that failed their assertion.
    // The initial 0 would otherwise read index -1, and 8 would read past the end.
    return isValid(state) ? kNames[state - Session::CREATED] : "";
}

std::string joined(const std::vector<std::string>& permissions) {
    return vexa::utils::VXStringUtils::join(permissions, ",");
}

}  // namespace

Session::Session() : impl_(std::make_unique<vexa::jni::SessionAndroid>()) {}

Session::~Session() = default;

void Session::start() {
    vexa::jni::SessionAndroid::start();
}

Session* Session::getActiveSession() {
    ENG_ASSERT(_activeSession != nullptr, "Try to get activeSession before it is initialized ?");
    return _activeSession;
}

void Session::initActiveSession(State state, const std::string& appId,
                                const std::vector<std::string>& permissions) {
    ENG_ASSERT(isValid(state), "Invalid state");
    ENG_ASSERT(_activeSession == nullptr, "It must be null");
    // An earlier session is deliberately not deleted: callers may still hold it, and every
    // session lives until the process ends.
    _activeSession = new Session();
    // The pointer is already set at this point, so getActiveSession returns the new session even
    // while init is still running.
    _activeSession->init(state, appId, permissions);
}

void Session::init(State state, const std::string& appId,
                   const std::vector<std::string>& permissions) {
    ENG_ASSERT(!initialized_, "Must be initialized only once");
    ENG_ASSERT(!appId.empty(), "Application ID must not be empty");
    eng::log("Session::init - state = %s, appid = %s", nameOf(state), appId.c_str());
    eng::log("Session::init - permissions = [%s]", joined(permissions).c_str());
    // Set after the assertions above and never reset, so a second init on the same object is
    // noticed whatever its arguments were.
    initialized_ = true;
    state_ = state;
    appId_ = appId;
    permissions_ = permissions;
}

void Session::setStatusCallback(const StatusCallback& callback) {
    // When called from inside the running status callback, this takes effect from the next report,
    // because updateState runs its own copy.
    statusCallback_ = callback;
}

void Session::open(bool allowLoginUI, const std::vector<std::string>& permissions,
                   DefaultAudience audience, LoginBehavior behavior) {
    // Neither the state nor the stored permissions change here. Code that calls open and then
    // reads isOpened at once still sees the old state; the outcome has to be awaited through the
    // status callback.
    impl_->open(allowLoginUI, permissions, audience, behavior);
}

void Session::close() {
    impl_->close();
}

void Session::requestReadPermissions(const std::vector<std::string>& permissions) {
    impl_->requestReadPermissions(permissions);
}

void Session::requestPublishPermissions(const std::vector<std::string>& permissions) {
    impl_->requestPublishPermissions(permissions);
}

bool Session::hasPermission(const std::string& permission) const {
    // Whole strings are compared, case included: a stored "publish_actions" does not answer for
    // "publish". Before init or a report has stored permissions, the list is empty and the result
    // is false.
    return std::find(permissions_.begin(), permissions_.end(), permission) != permissions_.end();
}

void Session::updateState(State state, const std::vector<std::string>& permissions,
                          SessionError* error) {
    ENG_ASSERT(isValid(state), "Invalid state");
    eng::log("Session::updateState - state = %s", nameOf(state));
    eng::log("Session::updateState - permissions = (%s)", joined(permissions).c_str());
    // State and permissions are stored before the callback runs, so a callback that asks isOpened
    // or hasPermission sees the new report.
    state_ = state;
    // The list is replaced, not merged, so a permission missing from this report is no longer
    // held.
    permissions_ = permissions;
    // A copy, so that a callback that replaces itself is not destroyed while it runs.
    const StatusCallback callback = statusCallback_;
    if (callback)
        callback(this, error);
}

}  // namespace vexa::facebook
