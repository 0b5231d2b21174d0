// The platform side of the Facebook session, as the session sees it.
#pragma once

#include <string>
#include <vector>

namespace vexa::facebook {

// Integers that the platform interprets; the session passes them through unchanged. The game
// asks for the audience 3 everywhere, the login behaviour 0 at the log-in button and 3 for the
// silent re-open at start.
enum DefaultAudience : int {};
enum LoginBehavior : int {};

// What a session asks of its platform. Each request returns at once; its outcome arrives later
// as a state report (Session::updateState).
class SessionImpl {
  public:
    virtual ~SessionImpl() = default;

    virtual void open(bool allowLoginUI, const std::vector<std::string>& permissions,
                      DefaultAudience audience, LoginBehavior behavior) = 0;
    virtual void close() = 0;
    virtual void requestReadPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void requestPublishPermissions(const std::vector<std::string>& permissions) = 0;
};

}  // namespace vexa::facebook
