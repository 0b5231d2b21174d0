// Twitter login and tweets with a picture, done by the platform side.
#pragma once

#include <functional>
#include <string>

#include "vexa/twitter/TwitterUser.h"

namespace vexa {
namespace twitter {

// Static functions only; each forwards to the Android bridge (vexa::jni::TwitterAndroid).
// Completions run on the main thread when the platform answers, with the platform's result
// code unchanged. One login and one tweet can be pending at a time: starting another while one
// is pending logs "possible bug" and the earlier completion is never called. A call that the
// platform rejects is never answered: its completion runs at once with the error -1 (a login
// with no user).
class TwitterTools {
  public:
    TwitterTools() = delete;

    // Logs in. `completion` receives the result code and the user (null only when the platform
    // rejected the call), which lives only until the autorelease pool drains after the
    // completion returned; copy the name or id to keep it.
    static void login(const std::function<void(int, TwitterUser*)>& completion);
    // Tweets `text` with the picture file `image`, which the platform resolves by its name
    // ("twitter_share_image.png"). `completion` may be empty.
    static void tweet(const std::string& text, const std::string& image,
                      const std::function<void(int)>& completion);
};

}  // namespace twitter
}  // namespace vexa
