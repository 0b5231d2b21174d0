// Tweets and the Twitter login through the platform's Twitter class, and its two natives.
#include "jni/vexa/twitter/TwitterAndroid.h"

#include <jni.h>

#include <utility>

#include "engine/base/Log.h"
#include "jni/vexa/facebook/Helper.h"
#include "jni/vexa/facebook/JavaCall.h"
#include "vexa/twitter/TwitterUser.h"

namespace vexa {
namespace jni {

std::function<void(int)> TwitterAndroid::_currentCallback;
std::function<void(int, TwitterUser*)> TwitterAndroid::_currentLoginCallback;

namespace {

// Takes the pending completion out of its slot. The slot is empty before the completion runs,
// so a completion that starts the next call keeps that call pending, and the running callable
// is never the one being replaced.
template <class Completion>
Completion takePending(Completion& slot) {
    Completion pending = std::move(slot);
    slot = nullptr;
    return pending;
}

}  // namespace

void TwitterAndroid::tweet(const std::string& text, const std::string& image,
                           const std::function<void(int)>& completion) {
    if (_currentCallback)
        eng::log("TwitterAndroid::tweet - possible bug");
    _currentCallback = completion;
    bool rejected = false;
    {
        JavaCall call("TwitterAndroid::tweet", Helper::jTwitterClassID,
                      Helper::jTwitterTweetMethodID);
        jstring javaText = call.string(text);
        jstring javaImage = call.string(image);
        call.callVoid(javaText, javaImage);
        rejected = call.failedOnPlatform();
    }
    // A tweet the platform rejected is never answered.
    if (rejected)
        onComplete(kCallNotSentError);
}

void TwitterAndroid::onComplete(int result) {
    const std::function<void(int)> completion = takePending(_currentCallback);
    if (completion)
        completion(result);
}

void TwitterAndroid::login(const std::function<void(int, TwitterUser*)>& completion) {
    if (_currentLoginCallback)
        eng::log("TwitterAndroid::login - possible bug");
    _currentLoginCallback = completion;
    // A login the platform rejected is never answered, and nobody logged in.
    if (platformRejects("TwitterAndroid::login", Helper::jTwitterClassID,
                        Helper::jTwitterLoginMethodID)) {
        const std::function<void(int, TwitterUser*)> pending = takePending(_currentLoginCallback);
        if (pending)
            pending(kCallNotSentError, nullptr);
    }
}

void TwitterAndroid::onLoginComplete(const std::string& name, const std::string& id, int result) {
    const std::function<void(int, TwitterUser*)> completion = takePending(_currentLoginCallback);
    if (completion)
        completion(result, TwitterUser::createWithIdAndName(id.c_str(), name.c_str()));
}

}  // namespace jni
}  // namespace vexa

// Called by the platform side on the engine's main thread, once per tweet.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_twitter_Twitter_nativeCallback(
    JNIEnv* /*env*/, jclass /*twitterClass*/, jint result) {
    vexa::jni::TwitterAndroid::onComplete(result);
}

// Called by the platform side on the engine's main thread, once per login; both texts non-null.
extern "C" JNIEXPORT void JNICALL Java_com_vexa_twitter_Twitter_nativeLoginCallback(
    JNIEnv* env, jclass /*twitterClass*/, jstring name, jstring id, jint result) {
    const std::string userName = vexa::jni::Helper::jString2String(env, name);
    const std::string userId = vexa::jni::Helper::jString2String(env, id);
    vexa::jni::TwitterAndroid::onLoginComplete(userName, userId, result);
}
