// The backend session: the token that the login hands out, kept in the key-value store.
#pragma once

#include <string>

#include "engine/base/Object.h"

// The process-wide login object: made on the first getInstance() and never freed. The token
// lives under "authToken" in the key-value store, so a session survives restarts until it is
// replaced by a later login or removed by logout(). Main thread only.
class AuthManager : public eng::Object {
  public:
    static AuthManager* getInstance();
    bool init() { return true; }

    // Stores the token under "authToken" and flushes. "" is stored too and means no session.
    void setAuthToken(const std::string& token);
    // The stored token; "" when none is stored.
    std::string getAuthToken() const;
    // Whether a non-empty token is stored.
    bool hasActiveSession() const;
    // Deletes "authToken" and flushes: the next request goes without a session header.
    void logout();

  private:
    AuthManager() = default;
};
