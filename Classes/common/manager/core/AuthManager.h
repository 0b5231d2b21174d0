// The backend session: the device login with its economy configuration, and the token that the
// login hands out, kept in the key-value store.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Object.h"

// The process-wide login object: made on the first getInstance() and never freed. The token
// lives under "authToken" in the key-value store, so a session survives restarts until it is
// replaced by a later login or removed by logout(). Main thread only.
class AuthManager : public eng::Object {
  public:
    static AuthManager* getInstance();
    bool init() { return true; }

    // Logs the device in and returns at once: POST "/app_user_login" with the body
    // {"device_id":<DeviceUtils::deviceID()>,"time_zone":<getTimezone()>} (the id is "" when
    // the platform cannot be asked). The callback (when set) runs once, later, on the main
    // thread, with true only for a good reply that carried a non-empty "session_token".
    //
    // A good reply has an HTTP code from 1 to 399, "status" "OK" and every member of its kind;
    // any member missing or of another kind fails the whole reply and nothing of it is stored:
    // - texts: "status", "session_token", "facebook_url", "twitter_url", "instagram_url", the
    //   five of "fb_share_params" ("link", "name", "caption", "description", "picture") and the
    //   two of "tw_share_params" ("text", "picture");
    // - whole numbers (a fraction truncated toward zero, no more than an int holds):
    //   "pick_interval" (minutes; its seconds must fit an int too), "start_coins",
    //   "rewarded_video_coins", "coins_coeff", each value of the "coins_packs" object and each
    //   "cost" and "min_complexity" of the "level_preferences" array's objects;
    // - numbers within the float range: "undo_coeff", "pick_coins", "daily_coeff".
    // Members the reply has beyond these are ignored.
    //
    // A good reply sets, in this order: the six economy values (EconomyManager; the interval
    // in seconds), the pack sizes (IAPManager::updatePackCosts; each is stored under its
    // product id, so ids other than "coins_pack" and a number are left out, with a log line),
    // the level costs (an empty "level_preferences" keeps the table) and the win coefficient
    // (ShuffleManager), the links and share texts (SocialInfoManager); then the token, when it
    // is not empty. An empty token, or one that cannot be sent (isUsableToken), leaves the
    // stored one as it was and the callback gets false, the configuration applied.
    // Failed requests (refused, timed out, HTTP errors, not JSON) give false and store nothing.
    void login(const std::function<void(bool)>& callback);

    // The longest token sent: with its name the header line stays under the 8 KiB that common
    // servers take (the HTTP client itself refuses a request whose header lines pass 1 MiB).
    static constexpr std::size_t kMaxSessionTokenLength = 8000;
    // Whether `token` can be sent as the session header line: no longer than
    // kMaxSessionTokenLength and without control characters (a line break would start a header
    // of its own). "" is usable: it is no session and nothing is sent.
    static bool isUsableToken(const std::string& token);

    // Stores the token under "authToken" and flushes, and returns true. "" is stored too and
    // means no session. A token that is not usable is refused with one log line: the stored
    // one stays and the result is false.
    bool setAuthToken(const std::string& token);
    // The stored token; "" when none is stored. A stored token that is not usable (written by
    // hand or by an older version) is dropped, with one log line, and reads as "".
    std::string getAuthToken() const;
    // Whether a non-empty token is stored.
    bool hasActiveSession() const;
    // Deletes "authToken" and flushes: the next request goes without a session header.
    void logout();

  private:
    AuthManager() = default;
};
