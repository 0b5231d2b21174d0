// The Android bridge of the Twitter login and tweets, with one pending completion for each.
#pragma once

#include <functional>
#include <string>

class TwitterUser;

namespace vexa {
namespace jni {

// Calls "com/vexa/twitter/Twitter" through the bridge cache; the platform answers through the
// natives nativeCallback and nativeLoginCallback. The two slots are independent: a tweet and a
// login may be pending at once. Nothing times out: an answer that never comes leaves its
// completion pending until the next call replaces it. Main thread only.
class TwitterAndroid {
  public:
    TwitterAndroid() = delete;

    // Keeps `completion` in `_currentCallback` and asks the platform to tweet `text` with the
    // picture file `image`. A tweet still pending logs "TwitterAndroid::tweet - possible bug"
    // and its completion is dropped uncalled. An empty completion still tweets. A tweet that
    // the platform rejects (a Java exception) is never answered: the completion runs at once,
    // before this returns, with kCallNotSentError.
    static void tweet(const std::string& text, const std::string& image,
                      const std::function<void(int)>& completion);
    // The platform's answer to the tweet: empties the slot, then runs the completion that was
    // in it with `result` unchanged. Nothing happens when none is pending.
    static void onComplete(int result);

    // Keeps `completion` in `_currentLoginCallback` and asks the platform to log in. A login
    // still pending logs "TwitterAndroid::login - possible bug" and its completion is dropped.
    // A login that the platform rejects (a Java exception) is never answered: the completion
    // runs at once, before this returns, with kCallNotSentError and no user (null).
    static void login(const std::function<void(int, TwitterUser*)>& completion);
    // The platform's answer to the login: empties the slot, then runs the completion that was
    // in it with `result` unchanged and a new autoreleased user, whatever the result says.
    // Nothing happens when none is pending.
    static void onLoginComplete(const std::string& name, const std::string& id, int result);

    static std::function<void(int)> _currentCallback;
    static std::function<void(int, TwitterUser*)> _currentLoginCallback;
};

}  // namespace jni
}  // namespace vexa
