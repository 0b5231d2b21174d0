// The native mirror of the platform's Facebook login session.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vexa/facebook/SessionImpl.h"

namespace vexa::facebook {

// Handed to the status callback; the platform bridge always passes null.
class SessionError;

// The platform owns the real session: it creates this mirror (nativeInit), reports every change
// of state and permissions (nativeUpdateState) and performs the log-in and log-out asked for.
// The mirror never changes its state by itself: `open` and `close` only ask the platform.
// There is one session per process, the active session. Main thread only.
class Session {
  public:
    // Any number may be stored (the platform's reports are kept as they come); only 1 to 7 are
    // valid. Open means 4 or 5, closed 6 or 7; 1 to 3 are neither.
    enum State : int {
        CREATED = 1,
        CREATED_TOKEN_LOADED = 2,
        OPENING = 3,
        OPENED = 4,
        OPENED_TOKEN_UPDATED = 5,
        CLOSED_LOGIN_FAILED = 6,
        CLOSED = 7,
    };
    using StatusCallback = std::function<void(Session*, SessionError*)>;

    // Makes the platform implementation (the Android bridge). Only initActiveSession (and tests)
    // make sessions.
    Session();
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Asks the platform to start its session; called once at launch. Without a Java platform it
    // only logs.
    static void start();
    // The active session; before the platform made one, asserts "Try to get activeSession
    // before it is initialized ?" and gives null.
    static Session* getActiveSession();
    // Makes a new session the active one and initialises it. Asserts "Invalid state" for a state
    // outside 1 to 7 and "It must be null" when a session is already active; the earlier one is
    // kept alive, with its status callback, but no longer hears reports.
    static void initActiveSession(State state, const std::string& appId,
                                  const std::vector<std::string>& permissions);
    // The one session; null before the platform's nativeInit, and so always outside an Android
    // process. Tests may set it.
    static Session* _activeSession;

    // The first and only initialisation: logs the state's name, the id and the permissions and
    // stores them. Asserts "Must be initialized only once" on a second call and "Application ID
    // must not be empty"; both store all the same.
    void init(State state, const std::string& appId, const std::vector<std::string>& permissions);
    // Replaces the status callback; an empty one clears it.
    void setStatusCallback(const StatusCallback& callback);

    // Passed to the platform unchanged (also open while open, close while closed).
    void open(bool allowLoginUI, const std::vector<std::string>& permissions,
              DefaultAudience audience, LoginBehavior behavior);
    void close();
    void requestReadPermissions(const std::vector<std::string>& permissions);
    void requestPublishPermissions(const std::vector<std::string>& permissions);

    State getState() const { return state_; }
    const std::string& getAppId() const { return appId_; }
    const std::vector<std::string>& getPermissions() const { return permissions_; }
    bool isOpened() const { return state_ == OPENED || state_ == OPENED_TOKEN_UPDATED; }
    bool isClosed() const { return state_ == CLOSED_LOGIN_FAILED || state_ == CLOSED; }
    // Exact comparison with the permissions last reported.
    bool hasPermission(const std::string& permission) const;

    // Records one report of the platform, whatever the transition: logs it, stores the state and
    // the permissions, then runs the status callback with this session and `error`. Asserts
    // "Invalid state" for a state outside 1 to 7 and stores it all the same.
    void updateState(State state, const std::vector<std::string>& permissions, SessionError* error);

  private:
    StatusCallback statusCallback_;
    std::unique_ptr<SessionImpl> impl_;
    std::vector<std::string> permissions_;
    State state_{0};
    std::string appId_;
    bool initialized_ = false;
};

}  // namespace vexa::facebook
