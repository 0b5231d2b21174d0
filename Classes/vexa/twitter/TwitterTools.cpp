// Twitter: the facade forwards to the Android bridge.
#include "vexa/twitter/TwitterTools.h"

#include "jni/vexa/twitter/TwitterAndroid.h"

namespace vexa {
namespace twitter {

void TwitterTools::login(const std::function<void(int, TwitterUser*)>& completion) {
    vexa::jni::TwitterAndroid::login(completion);
}

void TwitterTools::tweet(const std::string& text, const std::string& image,
                         const std::function<void(int)>& completion) {
    vexa::jni::TwitterAndroid::tweet(text, image, completion);
}

}  // namespace twitter
}  // namespace vexa
